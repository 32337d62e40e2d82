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
  // The content folder in use (see Resources::ContentRoot).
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

  // Writes to a temporary file beside the target, flushes it to disk, renames it over the
  // target and flushes the folder, so a crash leaves either the old file or the new one, never
  // half of one. A save killed halfway leaves its temporary file (see RemoveStaleTemporaries).
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view data,
                              std::string* error = nullptr);
  // Removes what killed WriteAtomically calls on this file left beside it. Only safe while no
  // other process can be writing the file (under its FileLock). Returns how many went.
  static int RemoveStaleTemporaries(const std::filesystem::path& file);

  // Renames file to "file.tag", or "file.tag.2", "file.tag.3"... : never over an existing
  // file, so every copy kept this way stays. Nothing when no name is free or the rename fails.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                        std::string_view tag, std::string* error = nullptr);

  // Any file but a folder (a pipe too: a script from a shell's process substitution).
  static bool ReadText(const std::filesystem::path& file, std::string& out, std::string* error = nullptr);

  enum class ReadResult { Ok, Missing, Failed };
  // Only a regular file: a folder, a FIFO or a device in its place is refused without waiting
  // on it. Missing is only for a name that does not exist; every other failure is Failed.
  static ReadResult ReadRegularFile(const std::filesystem::path& file, std::string& out,
                                    std::string* error = nullptr);
};

// An exclusive lock shared with other processes (flock on lockFile, made when missing), held
// from construction to destruction. Without it (the folder is read-only, say) locked() is false
// and the caller goes on unprotected. Two locks on one file in one process wait on each other.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
