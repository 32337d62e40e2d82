// The committed save-and-load scenario: a burning crate, a frozen brick and a hurt person saved,
// cleared away and loaded back as saved and mirrored, then two of them saved again through the
// context menu's save page and removed from the catalog, and a wired contraption that still
// fires after the round trip; its checks hold and the store ends as the first start left it,
// with only the ready-made contraptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "App.h"
#include "support/TempFolder.h"

namespace {
// Runs a committed scenario headless on a data folder; its exit code, with what it printed.
int RunScenario(const std::string& file, const testing_support::TempFolder& data, std::string& out) {
  std::string script = std::string(SANDBOX_CONTENT_DIR) + "/../scenarios/" + file;
  std::vector<std::string> args{"sandbox", "--headless", "--script",
                                script,    "--data-dir", data.path().string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  const int code = sandbox::RunApp(static_cast<int>(argv.size()), argv.data());
  out = testing::internal::GetCapturedStdout();
  return code;
}
}  // namespace

TEST(SaveLoadScenario, WhatWasSavedComesBackAndNothingOfItStays) {
  testing_support::TempFolder data;
  std::string out;
  ASSERT_EQ(RunScenario("save-load-contraption.txt", data, out), 0) << out;
  EXPECT_NE(out.find("loaded Fire drill: 3 objects"), std::string::npos) << out;
  EXPECT_NE(out.find("loaded Yard: 2 objects"), std::string::npos) << out;
  EXPECT_NE(out.find("loaded Armoury: 5 objects"), std::string::npos) << out;
  const auto store = data.path() / "Contraptions";
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(store))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Crate tower", "Gun rack", "Metronome light show", "Minefield",
                                            "Seesaw", "Sentry", "Timed bomb", "Tripwire"}));
}

// The ready-made contraptions a first start unpacks work as built (their checks are in the script).
TEST(SaveLoadScenario, TheReadyMadeContraptionsWork) {
  testing_support::TempFolder data;
  std::string out;
  ASSERT_EQ(RunScenario("ready-made-contraptions.txt", data, out), 0) << out;
  EXPECT_NE(out.find("loaded Gun rack: 5 objects"), std::string::npos) << out;
}
