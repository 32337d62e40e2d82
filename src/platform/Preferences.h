#pragma once
// The key-value preference store: integers, floats and texts, kept in one JSON file
// ("preferences.json") in the data folder. Every change is written at once, atomically, so
// nothing is lost when the program ends. Saving merges this store's changes into what is on
// disk, under a lock shared by every game on the data folder, so two games running at once
// keep each other's keys. A damaged file is kept aside under a name of its own and the store
// starts over empty; a file that cannot be read (or cannot be moved aside) is never written
// over: the game runs on defaults and says so. A single bad entry is dropped, not the store.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";
  static constexpr const char* kLockName = "preferences.lock";

  // Reads folder/preferences.json (or starts empty when there is none).
  explicit Preferences(std::filesystem::path folder);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The store the game uses, in Files::DataFolder(); made on first use and made again (after
  // saving the old one) when the data folder changes (--data-dir, tests).
  static Preferences& Main();

  // Moves on with every change to any store and every change of the data folder (after which
  // Main() is another store): code that reads a preference on every contact or step keeps what
  // it read until this moves (see PreferenceCache).
  static uint64_t Revision();

  // A Get of a key stored with another type returns the default, as a missing key does (except
  // that GetFloat reads an integer).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now. Changes are saved as they are made; this is for after SetAutoSave(false).
  // False (with saveError() saying why) when the changes could not be written.
  bool Save();
  // Off: changes wait for Save() or the end of the store (for many changes in a row).
  void SetAutoSave(bool on) { autoSave_ = on; }
  // Changes made since the last save that worked.
  bool HasUnsavedChanges() const { return dirty_; }
  const std::string& saveError() const { return saveError_; }

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Entry = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Entry, std::less<>>;
  enum class Disk { Missing, Ok, Damaged, Unreadable };
  void Load();
  Disk Read(Entries& out, std::string& why, std::string* dropped) const;
  bool SaveLocked();
  bool Failed(std::string why);
  void Changed();
  template <class T>
  void Put(std::string_view key, T value);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  Entries entries_;
  // What this store changed since its last save (nothing: deleted), laid over the file on disk
  // when saving; after DeleteAll the file's entries are not kept.
  std::map<std::string, std::optional<Entry>, std::less<>> changes_;
  bool clearedAll_ = false;
  // Why the file on disk must be left as it is (it could not be read, or was damaged and could
  // not be moved aside); empty when saving is allowed.
  std::string leaveAlone_;
  std::string saveError_;
  bool autoSave_ = true;
  bool dirty_ = false;
  bool saveFailedReported_ = false;
};

// What a hot path read from the preferences, read again only after they may have changed:
//   PreferenceCache cache_; bool on_ = true;  // members of the component that asks
//   if (cache_.Stale()) on_ = Preferences::Main().GetString("x", "on") == "on";
class PreferenceCache {
 public:
  bool Stale() {
    const uint64_t now = Preferences::Revision();
    if (valid_ && now == revision_) return false;
    valid_ = true;
    revision_ = now;
    return true;
  }

 private:
  uint64_t revision_ = 0;
  bool valid_ = false;
};

}  // namespace engine
