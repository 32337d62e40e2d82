#include "platform/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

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

bool LooksNumeric(std::string_view token) {
  return !token.empty() && (token.front() == '-' || (token.front() >= '0' && token.front() <= '9'));
}

// One "key": value of the file's top object, as the text of each.
struct FlatEntry {
  std::string_view key, value;
  bool nested = false;  // a list or an object, skipped over, never built
};

// Takes the file's one flat object apart without reading its values, so that each value can be
// read (and refused) on its own: a number no float holds costs its entry, not the store. A
// nested value is stepped over with a stack of its brackets, however deep it goes.
class FlatObjectReader {
 public:
  explicit FlatObjectReader(std::string_view text) : t_(text) {}

  bool Read(std::vector<FlatEntry>& out, std::string& error) {
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;  // a byte order mark from an editor
    if (!SkipSpace() || !Peek('{')) return Fail("expected a JSON object", error);
    ++i_;
    if (!SkipSpace()) return Fail("a comment is not closed", error);
    if (Peek('}')) {
      ++i_;
    } else {
      for (;;) {
        if (!SkipSpace() || !Peek('"')) return Fail("expected a name in double quotes", error);
        FlatEntry e;
        size_t start = i_;
        if (!SkipString()) return Fail("a text is not closed", error);
        e.key = t_.substr(start, i_ - start);
        if (!SkipSpace() || !Peek(':')) return Fail("expected ':' after a name", error);
        ++i_;
        if (!SkipSpace()) return Fail("a comment is not closed", error);
        start = i_;
        if (Peek('"')) {
          if (!SkipString()) return Fail("a text is not closed", error);
        } else if (Peek('{') || Peek('[')) {
          e.nested = true;
          if (!SkipNested()) return Fail("a list or object is not closed", error);
        } else {
          while (i_ < t_.size() && !std::strchr(" \t\r\n,}]/", t_[i_])) ++i_;
          if (i_ == start) return Fail("a value is missing", error);
        }
        e.value = t_.substr(start, i_ - start);
        out.push_back(e);
        if (!SkipSpace()) return Fail("a comment is not closed", error);
        if (Peek(',')) {
          ++i_;
          continue;
        }
        if (Peek('}')) {
          ++i_;
          break;
        }
        return Fail("expected ',' or '}'", error);
      }
    }
    if (!SkipSpace() || i_ != t_.size()) return Fail("unexpected text after the object", error);
    return true;
  }

 private:
  bool Peek(char c) const { return i_ < t_.size() && t_[i_] == c; }

  // White space and the comments the JSON reader allows; false for a comment left open.
  bool SkipSpace() {
    for (;;) {
      while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
      if (t_.substr(i_, 2) == "//") {
        size_t nl = t_.find('\n', i_);
        i_ = nl == std::string_view::npos ? t_.size() : nl + 1;
      } else if (t_.substr(i_, 2) == "/*") {
        size_t end = t_.find("*/", i_ + 2);
        if (end == std::string_view::npos) return false;
        i_ = end + 2;
      } else {
        return true;
      }
    }
  }

  // From an opening quote to just past its closing one.
  bool SkipString() {
    for (size_t j = i_ + 1; j < t_.size(); ++j) {
      if (t_[j] == '\\') {
        ++j;
      } else if (t_[j] == '"') {
        i_ = j + 1;
        return true;
      }
    }
    return false;
  }

  bool SkipNested() {
    std::string open;  // the brackets not yet closed
    while (i_ < t_.size()) {
      char c = t_[i_];
      if (c == '"') {
        if (!SkipString()) return false;
        continue;
      }
      if (c == '{' || c == '[') {
        open.push_back(c == '{' ? '}' : ']');
      } else if (c == '}' || c == ']') {
        if (open.empty() || open.back() != c) return false;
        open.pop_back();
        if (open.empty()) {
          ++i_;
          return true;
        }
      }
      ++i_;
    }
    return false;
  }

  bool Fail(std::string_view what, std::string& error) const {
    size_t line = 1, col = 1;
    for (size_t k = 0; k < i_ && k < t_.size(); ++k) {
      if (t_[k] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + std::string(what);
    return false;
  }

  std::string_view t_;
  size_t i_ = 0;
};

bool SplitFlatObject(std::string_view text, std::vector<FlatEntry>& out, std::string& error) {
  return FlatObjectReader(text).Read(out, error);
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
  // Held while reading, so a game saving at this moment is not read half-way, and while a
  // damaged file is moved aside and replaced.
  FileLock lock(folder_ / kLockName);
  if (lock.locked()) Files::RemoveStaleTemporaries(file_);  // no save of ours is under way
  std::string why, dropped;
  switch (Read(entries_, why, &dropped)) {
    case Disk::Missing:
    case Disk::Ok:
      break;
    case Disk::Unreadable:
      // Perhaps only for now (permissions, a disk), perhaps the player's only copy: not ours to replace.
      leaveAlone_ = why + "; the file is left as it is";
      saveFailedReported_ = true;  // said here already
      saveError_ = leaveAlone_;
      Log::Error("Preferences " + why + "; using defaults, and nothing is saved over it");
      return;
    case Disk::Damaged: {
      std::string moveError;
      auto aside = Files::MoveAside(file_, "corrupt", &moveError);
      if (!aside) {
        leaveAlone_ = file_.string() + " is damaged and " + moveError + "; the file is left as it is";
        saveFailedReported_ = true;
        saveError_ = leaveAlone_;
        Log::Error("Preferences " + file_.string() + " are damaged (" + why + ") and " + moveError +
                   "; using defaults, and nothing is saved over it");
        return;
      }
      // Keep the damaged file for whoever wants to look at it, and start over so the game runs.
      Log::Error("Preferences " + file_.string() + " are damaged (" + why +
                 "); using defaults, the old file is kept as " + aside->filename().string());
      dirty_ = true;
      SaveLocked();
      return;
    }
  }
  if (!dropped.empty()) Log::Warning("Preferences " + file_.string() + ": " + dropped);
}

bool Preferences::Failed(std::string why) {
  saveError_ = std::move(why);
  if (!saveFailedReported_) {  // once until it works again, not on every change
    saveFailedReported_ = true;
    Log::Error("Preferences could not be saved: " + saveError_);
  }
  return false;
}

bool Preferences::Save() {
  if (!leaveAlone_.empty()) return SaveLocked();  // refuses without touching anything
  std::string error;
  if (!Files::EnsureFolder(folder_, &error)) return Failed(error);
  FileLock lock(folder_ / kLockName);
  return SaveLocked();
}

bool Preferences::SaveLocked() {
  if (!leaveAlone_.empty()) return Failed(leaveAlone_);
  // What is on disk now, with this store's changes laid over it: keys another game wrote since
  // this one read the file stay.
  Entries merged;
  std::string why;
  switch (Read(merged, why, nullptr)) {
    case Disk::Missing:
    case Disk::Ok:
      break;
    case Disk::Unreadable:
      return Failed(why + "; not written over");
    case Disk::Damaged: {  // since this store read it, by hand or by another program
      std::string moveError;
      auto aside = Files::MoveAside(file_, "corrupt", &moveError);
      if (!aside) return Failed(file_.string() + " is damaged (" + why + ") and " + moveError);
      Log::Error("Preferences " + file_.string() + " were damaged on disk (" + why + "); kept as " +
                 aside->filename().string() + " and written again from this game's");
      merged = entries_;  // all this game knows, its changes included
      changes_.clear();
      clearedAll_ = false;
      break;
    }
  }
  if (clearedAll_) merged.clear();
  for (auto& [key, change] : changes_) {
    if (change)
      merged.insert_or_assign(key, *change);
    else
      merged.erase(key);
  }

  // The map's keys are unique: straight into the object, without a lookup for each.
  Value root = Value::MakeObject();
  Value::Object& object = root.AsObject();
  object.reserve(merged.size());
  for (auto& [key, e] : merged) {
    if (auto* i = std::get_if<int>(&e))
      object.emplace_back(key, Value(*i));
    else if (auto* f = std::get_if<float>(&e))
      object.emplace_back(key, std::isfinite(*f) ? Value(ShortestDouble(*f)) : Value(0.0));
    else
      object.emplace_back(key, Value(std::get<std::string>(e)));
  }
  std::string error;
  if (!Files::WriteAtomically(file_, root.ToJson(2) + "\n", &error)) return Failed(error);
  changes_.clear();
  clearedAll_ = false;
  dirty_ = false;
  saveFailedReported_ = false;
  saveError_.clear();
  if (merged != entries_) {  // another game's keys came in
    entries_ = std::move(merged);
    ++storeRevision();
  }
  return true;
}

Preferences::Disk Preferences::Read(Entries& out, std::string& why, std::string* dropped) const {
  out.clear();
  std::string text;
  switch (Files::ReadRegularFile(file_, text, &why)) {
    case Files::ReadResult::Missing:
      return Disk::Missing;
    case Files::ReadResult::Failed:
      return Disk::Unreadable;
    case Files::ReadResult::Ok:
      break;
  }
  std::vector<FlatEntry> items;
  if (!SplitFlatObject(text, items, why)) return Disk::Damaged;
  int bad = 0;
  for (const FlatEntry& item : items) {
    Value key, v;
    std::string ignored, problem;
    if (!Value::ParseJson(item.key, key, ignored) || !key.IsString())
      problem = "a name that is not valid text";
    else if (item.nested)
      problem = "a list or an object";
    else if (!Value::ParseJson(item.value, v, ignored))
      problem = LooksNumeric(item.value) ? "a number out of range" : "not a valid value";
    else if (v.IsInt()) {
      // An unsigned number above the largest int64 comes back from the reader wrapped negative.
      bool wrapped = v.AsInt() < 0 && item.value.front() != '-';
      if (wrapped || v.AsInt() < std::numeric_limits<int>::min() ||
          v.AsInt() > std::numeric_limits<int>::max())
        problem = "an integer out of range";
      else
        out.insert_or_assign(key.AsString(), static_cast<int>(v.AsInt()));
    } else if (v.kind() == Value::Kind::Float) {
      if (!std::isfinite(v.AsDouble()) || std::fabs(v.AsDouble()) > std::numeric_limits<float>::max())
        problem = "a number out of range for a float";
      else
        out.insert_or_assign(key.AsString(), static_cast<float>(v.AsDouble()));
    } else if (v.IsString()) {
      out.insert_or_assign(key.AsString(), v.AsString());
    } else {
      problem = std::string("a ") + v.KindName();
    }
    if (problem.empty() || !dropped) continue;
    // A file of nothing but bad entries gets a line, not a page.
    if (++bad <= 10) {
      if (!dropped->empty()) *dropped += ", ";
      *dropped += (key.IsString() ? "'" + key.AsString() + "'" : "an entry") + " (" + problem + ")";
    }
  }
  if (dropped && bad > 0) {
    if (bad > 10) *dropped += " and " + std::to_string(bad - 10) + " more";
    *dropped = "dropped " + std::to_string(bad) + (bad == 1 ? " entry" : " entries") +
               " that the store cannot hold: " + *dropped;
  }
  return Disk::Ok;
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
    it->second = value;
  } else {
    entries_.emplace(std::string(key), value);
  }
  changes_.insert_or_assign(std::string(key), Entry(std::move(value)));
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
  changes_.insert_or_assign(std::string(key), std::nullopt);
  Changed();
}

void Preferences::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  changes_.clear();
  clearedAll_ = true;
  Changed();
}

}  // namespace engine
