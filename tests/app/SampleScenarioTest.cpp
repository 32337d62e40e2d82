/*
 * Starts the program in-process through RunApp with made-up command lines and judges each run by
 * its exit code, its captured output and the preferences it leaves behind. Exit code 0 means the
 * script ran and its checks held, 1 that an expectation failed, and 2 that the arguments, script
 * or folders could not be used. Each test works in temporary folders of its own. The content root
 * and the debug-log switch belong to the process and outlive a run, so a test that changes one
 * puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Value.h"
#include "support/TempFolder.h"

namespace {
// Takes the arguments by value because argv needs writable characters that stay alive through the
// call. The program name goes in before any pointer is gathered, since inserting afterwards would
// move the strings and leave the pointers stale.
int RunWith(std::vector<std::string> args) {
  args.insert(args.begin(), "sandbox");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return sandbox::RunApp(static_cast<int>(argv.size()), argv.data());
}

// Follows the keys one level at a time and throws on the first one missing, so a changed dump
// fails the test with that key's name instead of dereferencing null. The result is a reference,
// not a copy, so the dump has to outlive it.
const engine::Value& At(const engine::Value& v, std::initializer_list<const char*> keys) {
  const engine::Value* cur = &v;
  for (const char* k : keys) {
    cur = cur->Find(k);
    if (!cur) throw std::runtime_error(std::string("no '") + k + "' in the dump");
  }
  return *cur;
}
}  // namespace

TEST(SampleScenario, RunsHeadlessAndDumpsBothSpinners) {
  testing_support::TempFolder data;
  std::string script = std::string(SANDBOX_CONTENT_DIR) + "/../scenarios/sample.txt";
  testing::internal::CaptureStdout();
  int code = RunWith({"--headless", "--script", script, "--data-dir", data.path().string()});
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << out;

  engine::Value dump;
  std::string error;
  ASSERT_TRUE(engine::Value::ParseJson(out, dump, error)) << error << "\n" << out;
  ASSERT_TRUE(dump.IsArray());
  // Has to be an ASSERT: the two lines below index the array and would read past its end if an
  // object were missing.
  ASSERT_EQ(dump.Size(), 2u);
  const engine::Value& wheel = dump.AsArray()[0];
  const engine::Value& fast = dump.AsArray()[1];

  // The wheel: 60 frames at 90, 40 at -90 degrees a second.
  EXPECT_EQ(At(wheel, {"name"}).AsString(), "Spinner");
  // At 60 frames a second that is 90 * 60/60 - 90 * 40/60 = 90 - 60 = 30 degrees.
  EXPECT_NEAR(At(wheel, {"transform", "rotation"}).AsDouble(), 30.0, 1e-3);
  const engine::Value& spinner = At(wheel, {"components"}).AsArray().at(0);
  EXPECT_EQ(At(spinner, {"type"}).AsString(), "Spinner");
  EXPECT_EQ(At(spinner, {"members", "Speed"}).AsDouble(), -90.0);
  EXPECT_NEAR(At(spinner, {"members", "turned"}).AsDouble(), 30.0, 1e-3);
  const engine::Value& arm = At(wheel, {"children"}).AsArray().at(0);
  EXPECT_EQ(At(arm, {"path"}).AsString(), "Spinner/Arm");
  // The arm is carried round by its parent: (cos 30, sin 30) = (0.866, 0.5).
  EXPECT_NEAR(At(arm, {"transform", "position"}).AsArray()[0].AsDouble(), 0.8660254, 1e-4);
  EXPECT_NEAR(At(arm, {"transform", "position"}).AsArray()[1].AsDouble(), 0.5, 1e-4);

  // The fast one started at 45 degrees, turned 270 and was stopped.
  EXPECT_EQ(At(fast, {"transform", "position"}).ToJson(), "[4.0,2.0,0.0]");
  // 45 + 270 = 315, still below a full turn.
  EXPECT_NEAR(At(fast, {"transform", "rotation"}).AsDouble(), 315.0, 1e-3);
  EXPECT_EQ(At(At(fast, {"components"}).AsArray().at(0), {"members", "Speed"}).AsDouble(), 0.0);

  EXPECT_EQ(engine::Preferences(data.path()).GetString("sampleGreeting"), "hello from the sample");
}

TEST(SampleScenario, CommandLineErrors) {
  testing_support::TempFolder data;
  EXPECT_EQ(RunWith({"--bogus"}), 2);
  EXPECT_EQ(RunWith({"--script"}), 2);
  EXPECT_EQ(RunWith({"--headless", "--script", (data / "missing.txt").string(), "--data-dir",
                     data.path().string()}),
            2);
  std::string bad = (data / "bad.txt").string();
  ASSERT_TRUE(engine::Files::WriteAtomically(bad, "spawn Prefabs/Spinner as s\nstep hours 2\n"));
  EXPECT_EQ(RunWith({"--headless", "--script", bad, "--data-dir", data.path().string()}), 2);
  std::string failing = (data / "failing.txt").string();
  ASSERT_TRUE(
      engine::Files::WriteAtomically(failing, "spawn Prefabs/Spinner as s\nexpect s Spinner.Speed == 1\n"));
  // The script is well formed but its check does not hold, which gives 1 rather than the 2 of a
  // script that cannot be run.
  EXPECT_EQ(RunWith({"--headless", "--script", failing, "--data-dir", data.path().string()}), 1);

  // --debug-log goes with any other start and turns the debug lines on.
  std::string quiet = (data / "quiet.txt").string();
  ASSERT_TRUE(engine::Files::WriteAtomically(quiet, "step frames 1\n"));
  EXPECT_EQ(RunWith({"--headless", "--script", quiet, "--data-dir", data.path().string()}), 0);
  EXPECT_FALSE(engine::Log::DebugEnabled());
  EXPECT_EQ(RunWith({"--headless", "--debug-log", "--script", quiet, "--data-dir", data.path().string()}), 0);
  EXPECT_TRUE(engine::Log::DebugEnabled());
  // The switch stays on after RunApp returns, and the check above that a plain run leaves it off
  // would fail if the test were repeated in this process.
  engine::Log::SetDebugEnabled(false);

  // Each run's preferences land in the folder its command line names.
  testing_support::TempFolder other;
  std::string pref = (data / "pref.txt").string();
  ASSERT_TRUE(engine::Files::WriteAtomically(pref, "pref int runs 1\n"));
  EXPECT_EQ(RunWith({"--headless", "--script", pref, "--data-dir", other.path().string()}), 0);
  EXPECT_EQ(engine::Preferences(other.path()).GetInt("runs"), 1);
  EXPECT_FALSE(engine::Preferences(data.path()).HasKey("runs"));
}

TEST(SampleScenario, WhatCannotRunExitsWithAReason) {
  testing_support::TempFolder data;
  std::ofstream(data / "blocker") << "a file where the data folder should be";
  std::string pref = (data / "pref.txt").string();
  ASSERT_TRUE(engine::Files::WriteAtomically(pref, "pref int runs 1\n"));
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"--headless", "--script", data.path().string()}, 2, "is a folder"},
      {{"--headless", "--script", (data / "missing.txt").string()}, 2, "does not exist"},
      {{"--headless", "--script", pref, "--data-dir", (data / "blocker").string()},
       2,
       "pref.txt:1: the preference 'runs' could not be saved"},
      {{"--headless", "--content-dir", (data / "missing").string(), "--script", pref}, 2, "not a folder"},
      {{"--headless", "--script", pref, "--content-dir"}, 2, "--content-dir needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    // Goes in at the front because the last case ends in a bare --content-dir: appended,
    // --data-dir would be taken for its value. Cases that name a data folder keep their own.
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
      args.insert(args.begin(), {"--data-dir", data.path().string()});
    testing::internal::CaptureStderr();
    int code = RunWith(args);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  // The run that named a missing content folder must leave the root where it was.
  EXPECT_EQ(engine::Resources::ContentRoot(), std::filesystem::path(SANDBOX_CONTENT_DIR));
}

TEST(SampleScenario, ContentComesFromTheFolderTheCommandLineNames) {
  // A content folder of its own: only a spinner, twice as fast as the game's.
  testing_support::TempFolder game, data;
  std::filesystem::create_directories(game / "content/Prefabs");
  std::ofstream(game / "content/Prefabs/Spinner.json")
      << R"({"name": "Spinner", "components": [{"type": "Spinner", "Speed": 180}]})";
  std::ofstream(game / "script.txt") << "spawn Prefabs/Spinner as s\nexpect s Spinner.Speed == 180\n";
  int code = RunWith({"--headless", "--content-dir", (game / "content/").string(), "--script",
                      (game / "script.txt").string(), "--data-dir", data.path().string()});
  // The folder was given with a trailing slash, and paths with and without one compare unequal, so
  // this also checks that the slash is dropped.
  EXPECT_EQ(engine::Resources::ContentRoot(), game / "content");
  engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
  EXPECT_EQ(code, 0);
}
