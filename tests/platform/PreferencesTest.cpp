#include <gtest/gtest.h>

#include <fstream>

#include "platform/Files.h"
#include "platform/Preferences.h"
#include "platform/Value.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::LogLevel;
using engine::Preferences;

namespace {
void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}
std::string ReadFile(const std::filesystem::path& p) {
  std::string s;
  engine::Files::ReadText(p, s);
  return s;
}
}  // namespace

TEST(Preferences, ValuesSurviveARestartWithTheirTypes) {
  testing_support::TempFolder dir;
  {
    Preferences p(dir.path());
    p.SetInt("copyZipFile", 1);
    p.SetFloat("slowMoSpeed", 0.1f);
    p.SetFloat("zoomSensitivity", 2.0f);  // a whole number must come back a float
    p.SetString("decals", "on");
    p.SetString("name", "  spaced \"quoted\" ünïcode ");
    p.SetInt("gone", 5);
    p.DeleteKey("gone");
  }
  Preferences again(dir.path());
  EXPECT_EQ(again.GetInt("copyZipFile"), 1);
  EXPECT_EQ(again.GetFloat("slowMoSpeed"), 0.1f);
  EXPECT_EQ(again.GetFloat("zoomSensitivity"), 2.0f);
  EXPECT_EQ(again.GetInt("zoomSensitivity", -1), -1) << "a float key read as an int gives the default";
  EXPECT_EQ(again.GetString("decals"), "on");
  EXPECT_EQ(again.GetString("name"), "  spaced \"quoted\" ünïcode ");
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(again.GetInt("gone", 7), 7);
  EXPECT_EQ(again.GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(again.GetFloat("copyZipFile"), 1.0f) << "an integer reads as a float";
  EXPECT_EQ(again.GetString("copyZipFile", "x"), "x");

  // The file is plain JSON and nothing else is left in the folder (no temporary files).
  engine::Value v;
  std::string error;
  ASSERT_TRUE(engine::Value::ParseJson(ReadFile(dir / Preferences::kFileName), v, error)) << error;
  EXPECT_EQ(v.Find("slowMoSpeed")->ToJson(), "0.1");
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(Preferences, BatchedChangesAreWrittenWhenTheStoreCloses) {
  testing_support::TempFolder dir;
  {
    Preferences p(dir.path());
    p.SetAutoSave(false);
    p.SetInt("a", 3);
    EXPECT_FALSE(std::filesystem::exists(dir / Preferences::kFileName));
  }
  EXPECT_EQ(Preferences(dir.path()).GetInt("a"), 3);
}

TEST(Preferences, ADamagedFileIsReportedOnceAndReplacedByDefaults) {
  const std::string cases[] = {"{\"a\": 1,", "[1, 2, 3]", "", "\xff\xfe\x00garbage", "42"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    testing_support::TempFolder dir;
    WriteFile(dir / Preferences::kFileName, text);
    testing_support::LogCapture log;
    {
      Preferences p(dir.path());
      EXPECT_EQ(p.GetInt("a", 9), 9);
      EXPECT_FALSE(p.HasKey("a"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Replaced by a valid, empty store; the damaged one kept beside it.
    engine::Value v;
    std::string error;
    ASSERT_TRUE(engine::Value::ParseJson(ReadFile(dir / Preferences::kFileName), v, error)) << error;
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.Size(), 0u);
    EXPECT_EQ(ReadFile(dir / "preferences.json.corrupt"), text);
    // The next start reads the new file quietly.
    Preferences again(dir.path());
    again.SetInt("a", 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Preferences(dir.path()).GetInt("a"), 2);
  }
}

TEST(Preferences, EntriesOfUnknownTypesAreDroppedTheRestKept) {
  testing_support::TempFolder dir;
  WriteFile(dir / Preferences::kFileName,
            R"({"a": 1, "b": [1], "c": "x", "d": null, "e": 1e30, "f": 99999999999})");
  testing_support::LogCapture log;
  Preferences p(dir.path());
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_EQ(p.GetString("c"), "x");
  EXPECT_FLOAT_EQ(p.GetFloat("e"), 1e30f);
  EXPECT_FALSE(p.HasKey("b"));
  EXPECT_FALSE(p.HasKey("d"));
  EXPECT_FALSE(p.HasKey("f")) << "an integer too large for an int is not silently cut";
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Preferences, AFailingSaveIsReportedOnceNotOnEveryChange) {
  testing_support::TempFolder dir;
  WriteFile(dir / "blocker", "a file where the folder should be");
  testing_support::LogCapture log;
  Preferences p(dir / "blocker");
  p.SetInt("a", 1);
  p.SetInt("a", 2);
  p.SetString("b", "x");
  EXPECT_EQ(p.GetInt("a"), 2) << "the values stay usable in memory";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(p.Save());
}

TEST(Preferences, MainStoreFollowsTheDataFolder) {
  testing_support::TempFolder dir;
  engine::Files::SetDataFolder(dir.path());
  Preferences::Main().SetString("decals", "off");
  EXPECT_EQ(Preferences(dir.path()).GetString("decals"), "off");
}

TEST(Preferences, ACacheOfASettingIsStaleOnlyAfterAChange) {
  testing_support::TempFolder dir, other;
  engine::Files::SetDataFolder(dir.path());
  Preferences::Main().SetString("crushing", "on");
  engine::PreferenceCache cache;
  EXPECT_TRUE(cache.Stale());  // nothing read yet
  EXPECT_FALSE(cache.Stale());
  Preferences::Main().SetString("crushing", "on");  // the same value: no change
  EXPECT_FALSE(cache.Stale());
  Preferences::Main().SetString("crushing", "off");
  EXPECT_TRUE(cache.Stale());
  EXPECT_FALSE(cache.Stale());
  Preferences::Main().DeleteKey("crushing");
  EXPECT_TRUE(cache.Stale());
  // Another data folder is another store, even before anything reads it.
  WriteFile(other.path() / Preferences::kFileName, R"({"crushing": "off"})");
  engine::Files::SetDataFolder(other.path());
  EXPECT_TRUE(cache.Stale());
  EXPECT_EQ(Preferences::Main().GetString("crushing", "on"), "off");
  EXPECT_FALSE(cache.Stale());  // reading the new store changes nothing
  // A store of its own, changed beside the main one, may be the same file.
  Preferences(other.path()).SetString("crushing", "on");
  EXPECT_TRUE(cache.Stale());
}
