#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("cannot be written (" + why + ")");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot be written (" + why + ")");
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot be replaced (" + why + ")");
  }
  return true;
}

bool Files::ReadText(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

}  // namespace engine
