#pragma once
// Content loaded once by resource path. Each kind of asset keeps one cache: the first request
// for a path runs the loader, later ones answer from memory, found or not, so a missing file
// costs one look on disk and one log line however often it is asked for. One per process: what
// it holds is read-only and shared by every scene. Resources::ClearCache (and SetContentRoot)
// empty them all, so a new content folder or a test starts from nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Value.h"

namespace engine {

class ResourceCacheBase {
 public:
  // Forgets every path of every cache alive.
  static void ClearAll();
  virtual void Clear() = 0;

 protected:
  ResourceCacheBase();
  virtual ~ResourceCacheBase();
  ResourceCacheBase(const ResourceCacheBase&) = delete;
  ResourceCacheBase& operator=(const ResourceCacheBase&) = delete;
};

template <class T>
class ResourceCache final : public ResourceCacheBase {
 public:
  // Makes the asset for a path, or returns null with the reason. An empty reason is not logged:
  // the loader (or one it called) has said what went wrong already.
  using Loader = std::function<std::shared_ptr<T>(std::string_view path, std::string& error)>;

  struct Options {
    LogLevel missLevel = LogLevel::Error;
    // For assets handed out as plain pointers (components keep them): a clear forgets the path
    // but keeps the object alive, so nothing that still points at it dangles.
    bool keepAliveOnClear = false;
  };

  explicit ResourceCache(Loader loader) : ResourceCache(std::move(loader), Options{}) {}
  ResourceCache(Loader loader, Options options) : loader_(std::move(loader)), options_(options) {}

  // The asset, or null when it cannot be had. The reason for a miss goes to error when the
  // caller asks for it (it adds its own context, every time); otherwise into the log, once.
  std::shared_ptr<T> Get(std::string_view path, std::string* error = nullptr) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
      Entry e;
      e.value = loader_(path, e.reason);
      it = entries_.emplace(std::string(path), std::move(e)).first;
    }
    Entry& e = it->second;
    if (!e.value) {
      if (error) {
        *error = e.reason;
      } else if (!e.logged) {
        e.logged = true;
        if (!e.reason.empty()) Log::Write(options_.missLevel, e.reason);
      }
    }
    return e.value;
  }

  void Clear() override {
    if (options_.keepAliveOnClear)
      for (auto& [path, e] : entries_)
        if (e.value) retired_.push_back(std::move(e.value));
    entries_.clear();
  }

  // Paths asked for so far, found or missing.
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<T> value;  // null: missing, for the reason below
    std::string reason;
    bool logged = false;
  };
  Loader loader_;
  Options options_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::shared_ptr<T>> retired_;
};

// Reads a member that names an asset by its resource path: null is none, a path that does not
// load is an error. load(path, error) gives the asset, or null with the reason in error.
template <class Ptr, class Load>
bool ReadResourcePath(const Value& v, Ptr& out, std::string& error, const char* kind, Load&& load) {
  if (v.IsNull()) {
    out = nullptr;
    return true;
  }
  if (!v.IsString()) {
    error = std::string("expected a ") + kind + " path, got " + v.KindName();
    return false;
  }
  Ptr asset = load(v.AsString(), error);
  if (!asset) return false;
  out = std::move(asset);
  return true;
}

}  // namespace engine
