/*
 * Turns resource paths into files below one content folder and shares what was parsed from them.
 * The folder is held by Root(), which Resolve and List both read, so changing it also has to empty
 * the caches. LoadTemplate builds on LoadJson, which finds its file through Resolve. Both return
 * plain pointers that do not keep the object alive by themselves.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <memory>

#include "platform/Files.h"
#include "platform/ResourceCache.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The search runs once, on the first call. Later calls return the same path object, which
// SetContentRoot overwrites through the reference.
fs::path& Root() {
  static fs::path root = Resources::FindContentRoot();
  return root;
}

// Only plain relative paths below the content folder.
bool SafeRelative(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
  fs::path rel(p);
  if (rel.has_root_name() || rel.has_root_directory()) return false;
  for (auto& part : rel)
    if (part == ".." || part == ".") return false;
  return p.find('\\') == std::string_view::npos && p.find('\0') == std::string_view::npos;
}
}  // namespace

void Resources::SetContentRoot(fs::path root) {
  Root() = std::move(root);
  // Cached assets and remembered misses belong to the old folder and would otherwise still be
  // handed out.
  ClearCache();
}

const fs::path& Resources::ContentRoot() { return Root(); }

fs::path Resources::ContentRootBeside(const fs::path& executable) {
  // For /opt/game/bin/sandbox the first parent_path gives /opt/game/bin, the second /opt/game, and
  // the result is /opt/game/share/sandbox/content.
  return executable.parent_path().parent_path() / "share" / "sandbox" / "content";
}

fs::path Resources::FindContentRoot() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path root = ContentRootBeside(exe);
  return fs::is_directory(root, ec) ? root : fs::path();
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath, std::string_view extension) {
  // No content folder is not the working folder.
  if (Root().empty() || !SafeRelative(resourcePath)) return std::nullopt;
  // The extension is appended, not replaced, so "a.b" with ".json" names a.b.json.
  fs::path p = Root() / fs::path(std::string(resourcePath) + std::string(extension));
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  if (Root().empty() || (!folder.empty() && !SafeRelative(folder))) return out;
  std::error_code ec;
  fs::path dir = Root() / fs::path(std::string(folder));
  // A folder that cannot be opened sets ec and gives an end iterator, so the list comes back
  // empty.
  for (auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file() || e.path().extension() != extension) continue;
    std::string stem = e.path().stem().string();
    out.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

bool Resources::ReadText(const fs::path& file, std::string& out) { return Files::ReadText(file, out); }

const Value* Resources::LoadJson(std::string_view resourcePath, std::string* error) {
  static ResourceCache<Value> cache([](std::string_view path, std::string& err) -> std::shared_ptr<Value> {
    auto file = Resolve(path, ".json");
    std::string text;
    auto v = std::make_shared<Value>();
    if (!file)
      err = "no resource '" + std::string(path) + "' under " + Root().string();
    else if (!ReadText(*file, text))
      err = file->string() + ": cannot be read";
    else if (!Value::ParseJson(text, *v, err))
      err = file->string() + ": " + err;
    else
      return v;
    return nullptr;
  });
  return cache.Get(resourcePath, error).get();
}

const Template* Resources::LoadTemplate(std::string_view resourcePath, std::string* error) {
  static ResourceCache<Template> cache(
      [](std::string_view path, std::string& err) -> std::shared_ptr<Template> {
        const Value* v = LoadJson(path, &err);
        if (!v) return nullptr;
        auto t = std::make_shared<Template>();
        if (!Template::FromValue(*v, Resolve(path, ".json")->string(), *t, err)) return nullptr;
        return t;
      });
  return cache.Get(resourcePath, error).get();
}

void Resources::ClearCache() { ResourceCacheBase::ClearAll(); }

}  // namespace engine
