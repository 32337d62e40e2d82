#pragma once
// The three folders the game knows: the persistent data folder (preferences, contraptions, logs),
// the read-only content folder and the working folder. Also the helpers that keep names typed by
// the user inside the folder they are meant for.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  static constexpr const char* kGameName = "sandbox";

  // $XDG_DATA_HOME/sandbox, else ~/.local/share/sandbox, unless set by --data-dir. Made on first
  // use; when it cannot be made the error is logged and the path is still returned.
  static const std::filesystem::path& DataFolder();
  static void SetDataFolder(std::filesystem::path folder);
  // Moves on whenever SetDataFolder is called, so a cache of what lives there can tell.
  static uint64_t DataFolderRevision();
  // What DataFolder() would be from the environment alone.
  static std::filesystem::path DefaultDataFolder();
  static const std::filesystem::path& ContentFolder();
  static std::filesystem::path WorkingFolder();

  // Makes the folder and its parents; true when it exists afterwards.
  static bool EnsureFolder(const std::filesystem::path& folder, std::string* error = nullptr);

  // A file name made from a user-given name: no path separators, no control characters, no
  // leading dots (so never "." or ".."), no characters other systems refuse, at most 200 bytes.
  // Returns fallback when nothing usable is left.
  static std::string SafeFileName(std::string_view name, std::string_view fallback = "unnamed");
  // folder / SafeFileName(name) + extension; empty when the result would still leave folder.
  static std::optional<std::filesystem::path> SafeChild(const std::filesystem::path& folder,
                                                        std::string_view name,
                                                        std::string_view extension = "");

  // Writes to a temporary file beside the target, flushes it to disk and renames it over the
  // target, so a crash leaves either the old file or the new one, never half of one.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view data,
                              std::string* error = nullptr);
  static bool ReadText(const std::filesystem::path& file, std::string& out);
};

}  // namespace engine
