#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct State {
  std::optional<fs::path> dataFolder;
  bool ensured = false;
  uint64_t folderRevision = 0;
};
State& state() {
  static State s;
  return s;
}

// Cuts a UTF-8 string to at most max bytes without splitting a character.
void TruncateUtf8(std::string& s, size_t max) {
  if (s.size() <= max) return;
  size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  s.resize(cut);
}
}  // namespace

fs::path Files::DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / kGameName;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / kGameName;
  return fs::current_path() / ("." + std::string(kGameName));
}

const fs::path& Files::DataFolder() {
  State& s = state();
  if (!s.dataFolder) s.dataFolder = DefaultDataFolder();
  if (!s.ensured) {
    s.ensured = true;
    std::string error;
    if (!EnsureFolder(*s.dataFolder, &error)) Log::Error("Data folder: " + error);
  }
  return *s.dataFolder;
}

void Files::SetDataFolder(fs::path folder) {
  State& s = state();
  std::error_code ec;
  fs::path abs = fs::absolute(folder, ec);
  s.dataFolder = ec ? std::move(folder) : std::move(abs);
  s.ensured = false;
  ++s.folderRevision;
}

uint64_t Files::DataFolderRevision() { return state().folderRevision; }

const fs::path& Files::ContentFolder() { return Resources::ContentRoot(); }

fs::path Files::WorkingFolder() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? fs::path(".") : p;
}

bool Files::EnsureFolder(const fs::path& folder, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder)) return true;
  if (error) *error = folder.string() + ": cannot be made (" + (ec ? ec.message() : "not a folder") + ")";
  return false;
}

std::string Files::SafeFileName(std::string_view name, std::string_view fallback) {
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f) continue;  // control characters, NUL included
    if (std::strchr("/\\:*?\"<>|", ch) && ch != '\0') continue;
    out.push_back(ch);
  }
  // Leading dots would hide the file or make "." and ".."; trailing dots and spaces are
  // dropped by some file systems, which then mix up two names.
  size_t start = out.find_first_not_of(". ");
  if (start == std::string::npos) return std::string(fallback);
  out.erase(0, start);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  TruncateUtf8(out, 200);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out.empty() ? std::string(fallback) : out;
}

std::optional<fs::path> Files::SafeChild(const fs::path& folder, std::string_view name,
                                         std::string_view extension) {
  std::string file = SafeFileName(name);
  if (!extension.empty()) {
    std::string ext = SafeFileName(extension, "");
    if (ext.empty()) return std::nullopt;
    file += (extension.front() == '.' ? "." : "") + ext;
  }
  fs::path child = folder / file;
  // Belt and braces: the name is one plain component of the folder.
  if (child.parent_path() != folder || child.filename() != file) return std::nullopt;
  return child;
}

bool Files::WriteAtomically(const fs::path& file, std::string_view data, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file.string() + ": " + what;
    return false;
  };
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::string("cannot be written (") + std::strerror(errno) + ")");
  std::string why;
  size_t done = 0;
  while (done < data.size() && why.empty()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      why = n < 0 ? std::strerror(errno) : "nothing was written";
    else
      done += static_cast<size_t>(n);
  }
  if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
  // Closed on every path; a close that fails may have lost the data, so it counts too.
  if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
  if (!why.empty()) {
    ::unlink(tmp.c_str());
    return fail("cannot be written (" + why + ")");
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot be replaced (" + why + ")");
  }
  // The rename lives in the folder: until the folder is on disk a power cut can undo it. The
  // new file is in place either way, so a folder that cannot be synced is not an error.
  fs::path folder = file.parent_path();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

int Files::RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp";
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  int removed = 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    std::error_code rec;
    if (e.is_regular_file(rec) && fs::remove(e.path(), rec)) ++removed;
  }
  return removed;
}

std::optional<fs::path> Files::MoveAside(const fs::path& file, std::string_view tag, std::string* error) {
  constexpr int kMaxCopies = 1000;
  std::string why = "no free name";
  for (int n = 1; n <= kMaxCopies; ++n) {
    fs::path aside = file;
    aside += "." + std::string(tag) + (n == 1 ? std::string() : "." + std::to_string(n));
    // A hard link fails on an existing name, where a rename would replace it.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (::unlink(file.c_str()) == 0) return aside;
      why = std::strerror(errno);
      ::unlink(aside.c_str());
      break;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != ENOTSUP && errno != EXDEV) {
      why = std::strerror(errno);
      break;
    }
    // A file system without hard links: a rename, where no other process should be racing.
    std::error_code ec;
    if (fs::exists(aside, ec) || ec) continue;
    if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
    why = std::strerror(errno);
    break;
  }
  if (error) *error = file.string() + ": cannot be moved aside (" + why + ")";
  return std::nullopt;
}

namespace {
Files::ReadResult ReadFd(const fs::path& file, std::string& out, std::string* error, bool regularOnly) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return Files::ReadResult::Failed;
  };
  // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {  // nothing there (ENOTDIR: a file on the way)
      if (error) *error = file.string() + ": does not exist";
      return Files::ReadResult::Missing;
    }
    return fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
  }
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0)
    why = std::string("cannot be examined (") + std::strerror(errno) + ")";
  else if (S_ISDIR(st.st_mode))
    why = "is a folder, not a file";
  else if (regularOnly && !S_ISREG(st.st_mode))
    why = "is not a regular file";
  std::string text;
  char buf[65536];
  while (why.empty()) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::string("cannot be read (") + std::strerror(errno) + ")";
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!why.empty()) return fail(why);
  out = std::move(text);
  return Files::ReadResult::Ok;
}
}  // namespace

bool Files::ReadText(const fs::path& file, std::string& out, std::string* error) {
  return ReadFd(file, out, error, false) == ReadResult::Ok;
}

Files::ReadResult Files::ReadRegularFile(const fs::path& file, std::string& out, std::string* error) {
  return ReadFd(file, out, error, true);
}

FileLock::FileLock(const fs::path& lockFile) {
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  int r;
  while ((r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (r != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
