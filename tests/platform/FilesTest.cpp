/*
 * Runs the file helpers against a real file system: cleaning names, choosing the data folder,
 * writing atomically, telling failed reads apart and moving files aside. Tests that touch the disk
 * work in a TempFolder of their own and look at the result afterwards, through ReadText or the
 * directory itself. The data folder test also changes state the whole process shares, the
 * environment and the folder Files holds, so it saves the variables first and puts them back once
 * its checks on them are done.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/Files.h"
#include "support/TempFolder.h"

using engine::Files;
namespace fs = std::filesystem;

TEST(Files, SafeFileNameNeverLeavesItsFolder) {
  // The entry with a zero byte passes its length, 8, because a string built from the bare literal
  // would end after "nul".
  struct Case {
    std::string in, out;
  } cases[] = {
      {"My Contraption", "My Contraption"},
      {"../../etc/passwd", "etcpasswd"},
      {"..", "unnamed"},
      {".", "unnamed"},
      {"...", "unnamed"},
      {"", "unnamed"},
      {".hidden", "hidden"},
      {"a/b\\c", "abc"},
      {"/absolute", "absolute"},
      {"C:\\Windows", "CWindows"},
      {"line\nbreak\ttab\x7f", "linebreaktab"},
      {std::string("nul\0byte", 8), "nulbyte"},
      {"what?*<>|\"", "what"},
      {"trailing dots. . ", "trailing dots"},
      {"v1.6 build", "v1.6 build"},
      {"Bücher", "Bücher"},
  };
  testing_support::TempFolder dir;
  for (auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(Files::SafeFileName(c.in), c.out);
    // The suffix comes after the cleaned name, so ".." must give "unnamed.json" directly inside
    // the folder. A separator left in the name would change parent_path, and for "v1.6 build" the
    // extension must still be ".json", not what follows the first dot.
    std::optional<fs::path> child = Files::SafeChild(dir.path(), c.in, ".json");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parent_path(), dir.path());
    EXPECT_EQ(child->extension(), ".json");
  }
}

TEST(Files, LongNamesAreCutWithoutBreakingACharacter) {
  std::string name;
  for (int i = 0; i < 150; ++i) name += "é";  // two bytes each
  // The name is now 301 bytes and its two-byte characters begin at odd offsets. 'x' and 99 of them
  // fill 199 bytes; a 200th byte would be the first half of the next character, so the cut has to
  // step back to 199.
  name = "x" + name;                          // so a cut at 200 bytes would fall inside one
  std::string safe = Files::SafeFileName(name);
  EXPECT_LE(safe.size(), 200u);
  EXPECT_GE(safe.size(), 199u);
  EXPECT_EQ(safe.size() % 2, 1u) << "an odd count means 'x' plus whole two-byte characters";
}

TEST(Files, DataFolderComesFromTheEnvironmentOrTheCommandLine) {
  // Copies, because setenv may invalidate the pointer getenv returned; optional, so that a
  // variable that was unset is unset again and not left as an empty string.
  std::optional<std::string> oldXdg, oldHome;
  if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
  if (const char* v = std::getenv("HOME")) oldHome = v;

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(Files::DefaultDataFolder(), fs::path("/xdg/data/sandbox"));
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the base directory rules ignore relative paths
  EXPECT_EQ(Files::DefaultDataFolder(), fs::path("/home/someone/.local/share/sandbox"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Files::DefaultDataFolder(), fs::path("/home/someone/.local/share/sandbox"));

  if (oldXdg)
    setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome)
    setenv("HOME", oldHome->c_str(), 1);
  else
    unsetenv("HOME");

  testing_support::TempFolder dir;
  Files::SetDataFolder(dir / "nested/data");
  // DataFolder is called before the directory is looked for, as neither "nested" nor "data" exists
  // until Files makes them.
  EXPECT_EQ(Files::DataFolder(), dir / "nested/data");
  EXPECT_TRUE(fs::is_directory(dir / "nested/data")) << "made on first use";
}

TEST(Files, WriteAtomicallyReplacesTheWholeFile) {
  testing_support::TempFolder dir;
  fs::path f = dir / "a.txt";
  ASSERT_TRUE(Files::WriteAtomically(f, "a long first version"));
  // Shorter than the first text on purpose: writing over the old bytes in place would leave
  // "shortg first version".
  ASSERT_TRUE(Files::WriteAtomically(f, "short"));
  std::string text;
  ASSERT_TRUE(Files::ReadText(f, text));
  EXPECT_EQ(text, "short");
  // One entry in the folder means no temporary file was left beside the target.
  int files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
  std::string error;
  EXPECT_FALSE(Files::WriteAtomically(dir / "no/such/folder/x", "x", &error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

namespace {
// The iterator's own descriptor is counted too, so a result means something only when compared
// with another call's.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}
}  // namespace

TEST(Files, AFailedWriteClosesItsFileAndLeavesTheTargetAlone) {
  testing_support::TempFolder dir;
  fs::path f = dir / "a.txt";
  std::ofstream(f) << "old";
  // The temporary file is a link to /dev/null, whose fsync fails: the failure after the writes.
  fs::path tmp = f;
  // This has to be the very name WriteAtomically picks for its temporary file, the target plus
  // ".tmp" and the process id. With another name the link would go unused, the write would succeed
  // and the test would fail.
  tmp += ".tmp" + std::to_string(::getpid());
  const int before = OpenDescriptors();
  // Twenty rounds make a leaked descriptor add up. The link is made anew each time because the
  // failed write removes it, and create_symlink throws if the name is still taken.
  for (int i = 0; i < 20; ++i) {
    fs::create_symlink("/dev/null", tmp);
    std::string error;
    EXPECT_FALSE(Files::WriteAtomically(f, "new", &error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp))) << "the temporary file is removed";
  }
  EXPECT_EQ(OpenDescriptors(), before);
  std::string text;
  ASSERT_TRUE(Files::ReadText(f, text));
  EXPECT_EQ(text, "old");
}

TEST(Files, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
  testing_support::TempFolder dir;
  std::ofstream(dir / "plain") << "text";
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  // "plain/below" asks for a path underneath a regular file, which counts as missing just like a
  // name that is not there. The empty reason for "plain" is found in whatever the error holds, so
  // that row checks no message.
  struct Case {
    const char* name;
    Files::ReadResult regular;
    bool text;  // what ReadText says
    const char* why;
  } cases[] = {
      {"plain", Files::ReadResult::Ok, true, ""},
      {"missing", Files::ReadResult::Missing, false, "does not exist"},
      {"plain/below", Files::ReadResult::Missing, false, "does not exist"},
      {"folder", Files::ReadResult::Failed, false, "is a folder"},
      {"fifo", Files::ReadResult::Failed, false, "not a regular file"},  // ReadText would wait on it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "untouched", error;
    EXPECT_EQ(Files::ReadRegularFile(dir / c.name, out, &error), c.regular);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    if (c.regular != Files::ReadResult::Ok) {
      EXPECT_EQ(out, "untouched");
    }
    if (std::string_view(c.name) == "fifo") continue;
    // Otherwise the message left by ReadRegularFile would satisfy the check on ReadText below.
    error.clear();
    EXPECT_EQ(Files::ReadText(dir / c.name, out, &error), c.text);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST(Files, MoveAsideNeverReplacesAnEarlierCopy) {
  testing_support::TempFolder dir;
  fs::path f = dir / "p.json";
  for (const char* text : {"one", "two", "three"}) {
    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // the move. Each round has to create the file again, since the last one took it away.
    std::ofstream(f) << text;
    ASSERT_TRUE(Files::MoveAside(f, "bad"));
    EXPECT_FALSE(fs::exists(f));
  }
  std::string text;
  for (auto [name, want] :
       {std::pair{"p.json.bad", "one"}, {"p.json.bad.2", "two"}, {"p.json.bad.3", "three"}}) {
    ASSERT_TRUE(Files::ReadText(dir / name, text)) << name;
    EXPECT_EQ(text, want);
  }
  std::string error;
  EXPECT_FALSE(Files::MoveAside(dir / "missing", "bad", &error));
  EXPECT_NE(error.find("cannot be moved aside"), std::string::npos) << error;
}
