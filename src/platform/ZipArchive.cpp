/*
 * Turns a zip into files on disk, one entry after another in archive order. The overload taking a
 * path reads that file into memory and hands the bytes to the other one, where the work is done.
 * There an entry name is turned into a relative path, joined to the folder, compared with the
 * folder again once links are resolved, and then copied out in chunks while two byte counters run.
 * A refused name costs just that entry, while a failed read, write or limit ends the call with the
 * reason in error, and files finished earlier stay on disk.
 */
#include "platform/ZipArchive.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

// Rebuilds the path from its parts instead of editing the name. Empty and "." parts drop out, so
// "a//./b" gives a/b, while one bad part refuses the whole name. A name with nothing left, such as
// "./", also comes back empty and is skipped by Unpack.
fs::path ZipArchive::SafeEntryPath(const std::string& entryName) {
  std::string name = entryName;
  // Done before the split, so that "a\..\b" falls into three parts and its ".." is seen.
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.empty() || name.front() == '/') return {};
  fs::path out;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    // No parent steps, no drive letters or streams, nothing a file system reads specially.
    if (part == ".." || part.find(':') != std::string::npos || Files::SafeFileName(part, "") != part)
      return {};
    out /= part;
  }
  return out;
}

namespace {

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Compares part by part rather than as text, so /data/out2 does not pass for something inside
// /data/out. The folder itself does not count as inside either: the target must have at least one
// part more.
bool Inside(const fs::path& folder, const fs::path& target) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  const fs::path real = fs::weakly_canonical(target, ec);
  if (ec) return false;
  auto b = base.begin(), r = real.begin();
  for (; b != base.end(); ++b, ++r)
    if (r == real.end() || *b != *r) return false;
  return r != real.end();
}

}  // namespace

bool ZipArchive::Unpack(const uint8_t* bytes, size_t size, const fs::path& folder, std::string& error,
                        Result* result, Limits limits) {
  Result local;
  // Counts are added to what the caller's result already holds; it is not reset here.
  Result& res = result ? *result : local;
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 leaves the bytes with the caller: libzip reads them in place, so they must outlive the
  // archive handle.
  zip_source_t* source = zip_source_buffer_create(bytes, size, 0, &zerr);
  if (!source) {
    error = zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return false;
  }
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &zerr));
  if (!archive) {
    // The archive takes over the source only when opening succeeds; after a failure it is still
    // ours to free.
    zip_source_free(source);
    error = std::string("not a readable zip archive: ") + zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return false;
  }
  zip_error_fini(&zerr);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
    error = "the archive holds more than " + std::to_string(limits.maxEntries) + " entries";
    return false;
  }
  if (!Files::EnsureFolder(folder, &error)) return false;
  uint64_t total = 0;
  std::vector<char> chunk(2048);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    const std::string name = raw ? raw : "";
    const fs::path relative = SafeEntryPath(name);
    if (relative.empty()) {
      Log::Warning("Archive entry skipped, its name leaves the folder: " + name);
      ++res.skipped;
      continue;
    }
    const fs::path target = folder / relative;
    // name cannot be empty here, since an empty one gives an empty relative path and was skipped
    // above.
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    if (!Files::EnsureFolder(isFolder ? target : target.parent_path(), &error)) return false;
    // A link already in the folder must not carry a file elsewhere.
    if (!Inside(folder, target)) {
      Log::Warning("Archive entry skipped, it would land outside the folder: " + name);
      ++res.skipped;
      continue;
    }
    if (isFolder) continue;
    std::unique_ptr<zip_file_t, FileCloser> in(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!in) {
      error = name + ": " + zip_strerror(archive.get());
      return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = target.string() + ": cannot be written";
      return false;
    }
    uint64_t entryBytes = 0;
    for (;;) {
      const zip_int64_t n = zip_fread(in.get(), chunk.data(), chunk.size());
      if (n < 0) {
        error = name + ": " + zip_file_strerror(in.get());
        return false;
      }
      if (n == 0) break;
      entryBytes += static_cast<uint64_t>(n);
      total += static_cast<uint64_t>(n);
      // Checked before the write, so the chunk that crosses a limit does not reach the disk. The
      // file is closed before it is removed because some systems refuse to delete an open one.
      if (entryBytes > limits.maxEntryBytes || total > limits.maxTotalBytes) {
        out.close();
        std::error_code ec;
        fs::remove(target, ec);
        error = name + ": unpacks to more than the archive may hold";
        return false;
      }
      out.write(chunk.data(), n);
    }
    // A failed write leaves the stream in a failed state, so this one test covers the chunks above
    // as well as what was still buffered.
    if (!out.flush()) {
      error = target.string() + ": cannot be written";
      return false;
    }
    ++res.written;
  }
  return true;
}

bool ZipArchive::Unpack(const fs::path& archive, const fs::path& folder, std::string& error, Result* result,
                        Limits limits) {
  std::string bytes;
  if (Files::ReadRegularFile(archive, bytes, &error) != Files::ReadResult::Ok) return false;
  return Unpack(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), folder, error, result, limits);
}

}  // namespace engine
