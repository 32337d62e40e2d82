/*
 * Drives the preferences store through whole lives: a file is prepared, a store opened on its
 * folder, values changed, and then a second store or the raw file shows what really reached the
 * disk. A change is normally saved at once, and each save takes in what others have written to the
 * same file meanwhile. Damaged files are kept under another name and replaced, unreadable ones are
 * left where they are, and LogCapture counts how often either is reported. The main store and the
 * caches of settings also depend on the data folder held by Files, so tests using them set that
 * folder first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/Files.h"
#include "platform/Preferences.h"
#include "platform/Value.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::LogLevel;
using engine::Preferences;

namespace {
// Binary mode keeps the bytes exactly as given, and the temporary stream is closed before the
// function returns, so a store opened next sees the whole text.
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
    // The block ends the first store's life, so everything read below comes from the file.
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

  // The file is plain JSON and nothing else is left in the folder (no temporary files; the
  // lock file stays, empty).
  engine::Value v;
  std::string error;
  ASSERT_TRUE(engine::Value::ParseJson(ReadFile(dir / Preferences::kFileName), v, error)) << error;
  // The float 0.1f widened to a double would print as 0.10000000149011612. The file must hold the
  // short form, which still reads back as the same float.
  EXPECT_EQ(v.Find("slowMoSpeed")->ToJson(), "0.1");
  int files = 0;
  // The comparison adds 1 for each entry that is not the lock file, leaving only the preferences
  // file to count.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    files += e.path().filename() != Preferences::kLockName;
  EXPECT_EQ(files, 1);
}

TEST(Preferences, BatchedChangesAreWrittenWhenTheStoreCloses) {
  testing_support::TempFolder dir;
  {
    Preferences p(dir.path());
    // With automatic saving off, SetInt changes memory only, so no file may exist until the
    // destructor writes it at the end of the block.
    p.SetAutoSave(false);
    p.SetInt("a", 3);
    EXPECT_FALSE(std::filesystem::exists(dir / Preferences::kFileName));
  }
  EXPECT_EQ(Preferences(dir.path()).GetInt("a"), 3);
}

TEST(Preferences, ADamagedFileIsReportedOnceAndReplacedByDefaults) {
  // Valid JSON is not enough: an array or a bare number has no keys and is treated as damage, the
  // same as text cut short or an empty file.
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
    // Nothing was set in the first store, so the empty object comes from the store replacing the
    // damaged file by itself.
    EXPECT_EQ(v.Size(), 0u);
    EXPECT_EQ(ReadFile(dir / "preferences.json.corrupt"), text);
    // The next start reads the new file quietly.
    Preferences again(dir.path());
    again.SetInt("a", 2);
    // Still the one error from the first opening: the replacement reads as a healthy file.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Preferences(dir.path()).GetInt("a"), 2);
  }
}

TEST(Preferences, EntriesOfUnknownTypesAreDroppedTheRestKept) {
  testing_support::TempFolder dir;
  // "b" and "d" are of types the store does not keep, and 99999999999 is above the largest int,
  // 2147483647. 1e30 stays because a float reaches about 3.4e38.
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
  // Three entries are dropped but one warning covers the whole load.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Preferences, AFailingSaveIsReportedOnceNotOnEveryChange) {
  testing_support::TempFolder dir;
  // A regular file where the folder should be makes saving fail for root as well, which removing
  // permissions would not.
  WriteFile(dir / "blocker", "a file where the folder should be");
  testing_support::LogCapture log;
  Preferences p(dir / "blocker");
  p.SetInt("a", 1);
  p.SetInt("a", 2);
  p.SetString("b", "x");
  EXPECT_EQ(p.GetInt("a"), 2) << "the values stay usable in memory";
  // Each of the three changes tries to save and fails, but only the first failure is logged. Save
  // still returns false, so a caller can learn of it at any time.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(p.Save());
}

TEST(Preferences, MainStoreFollowsTheDataFolder) {
  testing_support::TempFolder dir;
  engine::Files::SetDataFolder(dir.path());
  Preferences::Main().SetString("decals", "off");
  // The main store is still open here, so a second store finding the value shows that it was
  // written straight away, into the folder just set.
  EXPECT_EQ(Preferences(dir.path()).GetString("decals"), "off");
}

TEST(Preferences, ACacheOfASettingIsStaleOnlyAfterAChange) {
  testing_support::TempFolder dir, other;
  engine::Files::SetDataFolder(dir.path());
  Preferences::Main().SetString("crushing", "on");
  engine::PreferenceCache cache;
  // Asking also resets the answer: Stale returns true once after a change and false until the next
  // one. A caller must therefore read the setting again whenever it gets true, as it will not be
  // told twice.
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
  // Asked before Main is used again, so the change of folder itself has to be noticed, not the
  // loading of the new store.
  EXPECT_TRUE(cache.Stale());
  EXPECT_EQ(Preferences::Main().GetString("crushing", "on"), "off");
  EXPECT_FALSE(cache.Stale());  // reading the new store changes nothing
  // A store of its own, changed beside the main one, may be the same file.
  Preferences(other.path()).SetString("crushing", "on");
  EXPECT_TRUE(cache.Stale());
}

namespace {
// What is at a path, without following a link: kind and contents, to show it was not touched.
std::string Describe(const std::filesystem::path& p) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code form reports a missing path through the status instead of throwing, which lets
  // the function end in "nothing".
  fs::file_status st = fs::symlink_status(p, ec);
  if (fs::is_symlink(st)) return "link to " + fs::read_symlink(p).string();
  if (fs::is_directory(st)) return "folder";
  // Recognised by its kind and never opened, since opening a FIFO for reading waits for a writer.
  if (fs::is_fifo(st)) return "fifo";
  if (fs::is_regular_file(st)) return "file: " + ReadFile(p);
  return "nothing";
}

// rfind with position 0 can match only at the start of the name. The prefix used below ends in a
// dot, so "preferences.json" itself is not counted while "preferences.json.corrupt" and
// "preferences.json.tmp123" are.
int CountStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

// One unreadable preferences file: the store runs on defaults, says so once, and never writes
// where the file is (nor moves it).
void ExpectLeftAlone(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / Preferences::kFileName;
  // Taken before any store opens the folder. The second description comes after the block has
  // closed the store, so a write made on closing would be caught too.
  const std::string before = Describe(file);
  testing_support::LogCapture log;
  {
    Preferences p(folder);
    EXPECT_EQ(p.GetInt("a", 9), 9);
    p.SetInt("a", 1);
    p.SetString("b", "x");
    EXPECT_EQ(p.GetInt("a"), 1) << "the values stay usable in memory";
    EXPECT_FALSE(p.Save());
    EXPECT_NE(p.saveError().find("left as it is"), std::string::npos) << p.saveError();
  }
  EXPECT_EQ(Describe(file), before);
  EXPECT_EQ(CountStartingWith(folder, "preferences.json."), 0) << "nothing moved aside, no temporary file";
  // The failed load, two failed automatic saves and the explicit Save together give one error.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
}  // namespace

TEST(Preferences, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
  namespace fs = std::filesystem;
  // The maker is a plain function pointer, which lambdas without captures convert to. An ASSERT
  // inside one leaves only that lambda, not the test.
  struct Case {
    const char* what;
    void (*make)(const fs::path& file);
  } cases[] = {
      {"a folder in its place",
       [](const fs::path& f) {
         fs::create_directory(f);
         WriteFile(f / "inside", "kept");
       }},
      // Opened as a file, it would wait for a writer for ever.
      {"a FIFO in its place", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      // Opens as a regular file, then fails on the first read (EIO): a disk error, as root too.
      {"a file whose reading fails", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempFolder dir;
    c.make(dir / Preferences::kFileName);
    ExpectLeftAlone(dir.path());
  }
}

TEST(Preferences, AFileWithoutReadPermissionIsLeftAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions say";
  testing_support::TempFolder dir;
  WriteFile(dir / Preferences::kFileName, R"({"a": 5})");
  std::filesystem::permissions(dir / Preferences::kFileName, std::filesystem::perms::none);
  ExpectLeftAlone(dir.path());
  // While the file was unreadable its description could not show the real contents, so it is made
  // readable again and compared here.
  std::filesystem::permissions(dir / Preferences::kFileName, std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadFile(dir / Preferences::kFileName), R"({"a": 5})");
}

TEST(Preferences, EveryDamagedCopyIsKeptUnderANameOfItsOwn) {
  testing_support::TempFolder dir;
  const std::string damaged[] = {"{first", "{second", "{third"};
  const char* kept[] = {"preferences.json.corrupt", "preferences.json.corrupt.2",
                        "preferences.json.corrupt.3"};
  testing_support::LogCapture log;
  // Each round puts a damaged file where the last store left a fresh one. Opening the store is
  // enough to have it moved aside; no value needs to be set.
  for (const std::string& text : damaged) {
    WriteFile(dir / Preferences::kFileName, text);
    Preferences p(dir.path());
  }
  // The first copy has no number and the second gets 2, so the third is ".corrupt.3".
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(dir / kept[i]), damaged[i]);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as preferences.json.corrupt.3"));

  // Damaged while a game runs: kept too, and the game's whole store written in its place.
  Preferences running(dir.path());
  running.SetInt("a", 1);
  WriteFile(dir / Preferences::kFileName, "{fourth");
  // Saving looks at the file first, finds it damaged and moves it to the next free name,
  // ".corrupt.4". Nothing can be merged from it, so the store must write "a" from memory along
  // with the new "b".
  running.SetInt("b", 2);
  EXPECT_EQ(ReadFile(dir / "preferences.json.corrupt.4"), "{fourth");
  Preferences after(dir.path());
  EXPECT_EQ(after.GetInt("a"), 1);
  EXPECT_EQ(after.GetInt("b"), 2);
}

TEST(Preferences, ADamagedFileThatCannotBeMovedAsideIsNotWrittenOver) {
  testing_support::TempFolder dir;
  // Every name a copy could take is taken (as root a read-only folder would not stop the move).
  WriteFile(dir / "preferences.json.corrupt", "old");
  // With the name without a number this makes 1000 copies, the last one ".corrupt.1000". The move
  // must give up and report failure, neither reusing a taken name nor going on to 1001.
  for (int n = 2; n <= 1000; ++n) WriteFile(dir / ("preferences.json.corrupt." + std::to_string(n)), "old");
  WriteFile(dir / Preferences::kFileName, "{\"a\": 1, damaged");
  testing_support::LogCapture log;
  {
    Preferences p(dir.path());
    EXPECT_FALSE(p.HasKey("a"));
    p.SetInt("b", 2);
    // Saving now would destroy the only copy of the damaged text, so the store refuses and the
    // file must be found unchanged after it closes.
    EXPECT_FALSE(p.Save());
  }
  EXPECT_EQ(ReadFile(dir / Preferences::kFileName), "{\"a\": 1, damaged");
  EXPECT_EQ(ReadFile(dir / "preferences.json.corrupt.1000"), "old");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be moved aside"));
}

TEST(Preferences, OneBadEntryIsDroppedAndTheRestKept) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Each value breaks a different step of reading. 18446744073709551615 would turn into -1 if
  // forced into an int64, and 4294967296 into 0 if cut to 32 bits. "tru" and the deep brackets are
  // not even readable as values, so the reader has to find where the entry ends and go on with the
  // next key.
  const std::string values[] = {
      "1e400",  // no double holds it
      "-1e400",
      "1e39",  // a double, but no float
      "-3.5e38",
      "18446744073709551615",  // above every int64
      "4294967296",            // above every int
      "tru",
      deep,  // nested far deeper than any reader's stack
  };
  for (const std::string& bad : values) {
    // Shortened because the nested case is 200000 characters long.
    SCOPED_TRACE(bad.substr(0, 24));
    testing_support::TempFolder dir;
    // The bad entry stands between good ones, so both what was read before it and what follows
    // must survive.
    WriteFile(dir / Preferences::kFileName,
              "{\"keep\": 3, \"bad\": " + bad + ", \"text\": \"x\", \"f\": 2.5}");
    testing_support::LogCapture log;
    {
      Preferences p(dir.path());
      EXPECT_EQ(p.GetInt("keep"), 3);
      EXPECT_EQ(p.GetString("text"), "x");
      EXPECT_EQ(p.GetFloat("f"), 2.5f);
      EXPECT_FALSE(p.HasKey("bad"));
      EXPECT_EQ(p.GetFloat("bad", 7.0f), 7.0f);
      // Saving after a dropped entry must keep the good ones, which the store opened below checks
      // together with the new key.
      p.SetInt("more", 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad'"));
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.corrupt")) << "not taken for a damaged file";
    Preferences again(dir.path());
    EXPECT_EQ(again.GetInt("keep"), 3);
    EXPECT_EQ(again.GetInt("more"), 1);
  }
}

TEST(Preferences, TwoStoresOnOneFolderKeepEachOthersKeys) {
  testing_support::TempFolder dir;
  Preferences a(dir.path()), b(dir.path());  // two games started on one data folder
  // Each change saves, and each save merges the file first. After a writes "a", b's save picks it
  // up beside its own "b", and a's next save with "a2" brings "b" into a.
  a.SetInt("a", 1);
  b.SetInt("b", 2);
  a.SetString("a2", "x");
  EXPECT_EQ(a.GetInt("b"), 2) << "a save brings in what the other game saved";
  EXPECT_EQ(b.GetInt("a"), 1);
  b.DeleteKey("a");
  a.SetInt("c", 3);  // a still holds "a" from before: saving must not bring it back
  EXPECT_FALSE(a.HasKey("a"));
  Preferences fresh(dir.path());
  EXPECT_FALSE(fresh.HasKey("a"));
  EXPECT_EQ(fresh.GetInt("b"), 2);
  EXPECT_EQ(fresh.GetString("a2"), "x");
  EXPECT_EQ(fresh.GetInt("c"), 3);
  b.DeleteAll();
  // Store a still remembers "b" and "c" from earlier saves, but b's DeleteAll has emptied the file
  // since. Only the key a changes now may be added, so "d" ends up alone.
  a.SetInt("d", 4);
  Preferences after(dir.path());
  EXPECT_FALSE(after.HasKey("b"));
  EXPECT_FALSE(after.HasKey("c"));
  EXPECT_EQ(after.GetInt("d"), 4);
}

TEST(Preferences, TwoProcessesSavingAtOnceLoseNoKey) {
  testing_support::TempFolder dir;
  constexpr int kKeys = 60;
  // Every SetInt saves, so the two processes make 60 saves each on the same file. If reading,
  // merging and replacing were not one locked step, one process could write over a key the other
  // had just added.
  auto write = [&](const char* who) {
    Preferences p(dir.path());
    for (int i = 0; i < kKeys; ++i) p.SetInt(who + std::to_string(i), i);
  };
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child's store is closed when the lambda returns. _exit then skips destructors and the rest
  // of the test run: a normal return would let the child's copy of dir clean up the folder the
  // parent is still using.
  if (child == 0) {
    write("child.");
    ::_exit(0);
  }
  // Runs without waiting for the child, so that the saves can overlap.
  write("parent.");
  int status = 0;
  // The child must have finished before the keys are counted, or ones it has yet to write would
  // look lost.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Preferences p(dir.path());
  int missing = 0;
  for (int i = 0; i < kKeys; ++i)
    missing += !p.HasKey("child." + std::to_string(i)) + !p.HasKey("parent." + std::to_string(i));
  EXPECT_EQ(missing, 0);
}

TEST(Preferences, TemporaryFilesOfKilledSavesAreCleanedAtStart) {
  testing_support::TempFolder dir;
  WriteFile(dir / Preferences::kFileName, R"({"a": 1})");
  for (const char* name : {"preferences.json.tmp123", "preferences.json.tmp4194304"})
    WriteFile(dir / name, "{\"half\": ");
  // Near misses that must stay: a suffix that is not a number, another file's temporary, and a
  // damaged copy kept on purpose. Only "preferences.json.tmp" followed by digits is cleaned up.
  for (const char* name : {"preferences.json.tmpx", "other.json.tmp5", "preferences.json.corrupt"})
    WriteFile(dir / name, "not ours");
  Preferences p(dir.path());
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.tmp123"));
  EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.tmp4194304"));
  for (const char* name : {"preferences.json.tmpx", "other.json.tmp5", "preferences.json.corrupt"})
    EXPECT_EQ(ReadFile(dir / name), "not ours") << name;
}
