#pragma once
// The key-value preference store: integers, floats and texts, kept in one JSON file
// ("preferences.json") in the data folder. Every change is written at once, atomically, so
// nothing is lost when the program ends; a damaged file is reported once and starts over empty.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";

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
  bool Save();
  // Off: changes wait for Save() or the end of the store (for many changes in a row).
  void SetAutoSave(bool on) { autoSave_ = on; }

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Entry = std::variant<int, float, std::string>;
  void Load();
  void Changed();
  template <class T>
  void Put(std::string_view key, T value);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::map<std::string, Entry, std::less<>> entries_;
  bool autoSave_ = true;
  bool dirty_ = false;
  bool saveFailedReported_ = false;
};

// What a hot path read from the preferences, read again only after they may have changed:
//   static PreferenceCache cache; static bool on;
//   if (cache.Stale()) on = Preferences::Main().GetString("x", "on") == "on";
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
