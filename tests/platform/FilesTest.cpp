#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/Files.h"
#include "support/TempFolder.h"

using engine::Files;
namespace fs = std::filesystem;

TEST(Files, SafeFileNameNeverLeavesItsFolder) {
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
    std::optional<fs::path> child = Files::SafeChild(dir.path(), c.in, ".json");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parent_path(), dir.path());
    EXPECT_EQ(child->extension(), ".json");
  }
}

TEST(Files, LongNamesAreCutWithoutBreakingACharacter) {
  std::string name;
  for (int i = 0; i < 150; ++i) name += "é";  // two bytes each
  name = "x" + name;                          // so a cut at 200 bytes would fall inside one
  std::string safe = Files::SafeFileName(name);
  EXPECT_LE(safe.size(), 200u);
  EXPECT_GE(safe.size(), 199u);
  EXPECT_EQ(safe.size() % 2, 1u) << "an odd count means 'x' plus whole two-byte characters";
}

TEST(Files, DataFolderComesFromTheEnvironmentOrTheCommandLine) {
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
  EXPECT_EQ(Files::DataFolder(), dir / "nested/data");
  EXPECT_TRUE(fs::is_directory(dir / "nested/data")) << "made on first use";
}

TEST(Files, WriteAtomicallyReplacesTheWholeFile) {
  testing_support::TempFolder dir;
  fs::path f = dir / "a.txt";
  ASSERT_TRUE(Files::WriteAtomically(f, "a long first version"));
  ASSERT_TRUE(Files::WriteAtomically(f, "short"));
  std::string text;
  ASSERT_TRUE(Files::ReadText(f, text));
  EXPECT_EQ(text, "short");
  int files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
  std::string error;
  EXPECT_FALSE(Files::WriteAtomically(dir / "no/such/folder/x", "x", &error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}
