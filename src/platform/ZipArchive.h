#pragma once
// Unpacks a zip archive into a folder and nowhere else: an entry whose name would leave the
// folder (absolute, "..", a drive) is skipped with a log line, and the number of entries, the
// bytes of one entry and of all of them are bounded by what is actually unpacked, not by what
// the archive claims.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct ZipLimits {
  size_t maxEntries = 4096;
  uint64_t maxEntryBytes = uint64_t{64} << 20;
  uint64_t maxTotalBytes = uint64_t{256} << 20;
};

struct ZipResult {
  size_t written = 0;  // files
  size_t skipped = 0;  // entries refused by name
};

struct ZipArchive {
  using Limits = ZipLimits;
  using Result = ZipResult;
  // The entry's path below the folder, or empty when it would leave it.
  static std::filesystem::path SafeEntryPath(const std::string& entryName);

  static bool Unpack(const uint8_t* bytes, size_t size, const std::filesystem::path& folder,
                     std::string& error, Result* result = nullptr, Limits limits = {});
  static bool Unpack(const std::filesystem::path& archive, const std::filesystem::path& folder,
                     std::string& error, Result* result = nullptr, Limits limits = {});
};

}  // namespace engine
