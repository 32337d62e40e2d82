#include "platform/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::unique_ptr<Preferences>& mainStore() {
  static std::unique_ptr<Preferences> p;
  return p;
}
uint64_t& storeRevision() {
  static uint64_t r = 0;
  return r;
}

// A float written through a double keeps every bit but reads as 0.10000000149011612; going
// through the shortest float text gives the double that prints as 0.1 and reads back exactly.
double ShortestDouble(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}
}  // namespace

Preferences::Preferences(fs::path folder) : folder_(std::move(folder)), file_(folder_ / kFileName) { Load(); }

Preferences::~Preferences() {
  if (dirty_) Save();
}

uint64_t Preferences::Revision() { return storeRevision() + Files::DataFolderRevision(); }

Preferences& Preferences::Main() {
  auto& p = mainStore();
  const fs::path& folder = Files::DataFolder();
  if (!p || p->folder() != folder) {
    p.reset();  // saves what is pending first
    p = std::make_unique<Preferences>(folder);
  }
  return *p;
}

void Preferences::Load() {
  entries_.clear();
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::string text, error;
  Value root;
  bool ok = Files::ReadText(file_, text);
  if (!ok)
    error = "cannot be read";
  else if (!Value::ParseJson(text, root, error))
    ok = false;
  else if (!root.IsObject()) {
    ok = false;
    error = std::string("expected a JSON object, found ") + root.KindName();
  }
  if (!ok) {
    // Keep the damaged file for whoever wants to look at it, and start over so the game runs.
    fs::path aside = file_;
    aside += ".corrupt";
    fs::rename(file_, aside, ec);
    Log::Error("Preferences " + file_.string() + " are damaged (" + error + "); using defaults" +
               (ec ? std::string() : ", the old file is kept as " + aside.filename().string()));
    dirty_ = true;
    Save();
    return;
  }
  int skipped = 0;
  for (auto& [key, v] : root.AsObject()) {
    if (v.IsInt() && v.AsInt() >= std::numeric_limits<int>::min() &&
        v.AsInt() <= std::numeric_limits<int>::max())
      entries_[key] = static_cast<int>(v.AsInt());
    else if (v.kind() == Value::Kind::Float)
      entries_[key] = static_cast<float>(v.AsDouble());
    else if (v.IsString())
      entries_[key] = v.AsString();
    else
      ++skipped;
  }
  if (skipped)
    Log::Warning("Preferences " + file_.string() + ": " + std::to_string(skipped) +
                 " entries are neither integer, float nor text and were dropped");
}

bool Preferences::Save() {
  Value root = Value::MakeObject();
  for (auto& [key, e] : entries_) {
    if (auto* i = std::get_if<int>(&e))
      root.Set(key, *i);
    else if (auto* f = std::get_if<float>(&e))
      root.Set(key, std::isfinite(*f) ? Value(ShortestDouble(*f)) : Value(0.0));
    else
      root.Set(key, std::get<std::string>(e));
  }
  std::string error;
  bool ok =
      Files::EnsureFolder(folder_, &error) && Files::WriteAtomically(file_, root.ToJson(2) + "\n", &error);
  if (ok) {
    dirty_ = false;
    saveFailedReported_ = false;
  } else if (!saveFailedReported_) {  // once until it works again, not on every change
    saveFailedReported_ = true;
    Log::Error("Preferences could not be saved: " + error);
  }
  return ok;
}

void Preferences::Changed() {
  ++storeRevision();
  dirty_ = true;
  if (autoSave_) Save();
}

template <class T>
void Preferences::Put(std::string_view key, T value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (auto* old = std::get_if<T>(&it->second); old && *old == value) return;  // no write for no change
    it->second = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
  Changed();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);  // a hand-edited "1"
  return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  Changed();
}

void Preferences::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  Changed();
}

}  // namespace engine
