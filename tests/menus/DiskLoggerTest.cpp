/*
 * Runs DiskLogger inside real scenes and checks the text of a line, the lines held in memory while
 * the scene lives, and the file found in Logs once the scene is gone. The fixture points the data
 * folder at a temporary one and turns off the stderr echo, then restores both. Tests that look at
 * the folder keep their scene in an inner block, because the end of the scene is what triggers the
 * writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menus/DiskLogger.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace game;
namespace fs = std::filesystem;
using testing_support::LogCapture;

namespace {

struct DiskLog : ::testing::Test {
  testing_support::TempFolder data;
  void SetUp() override {
    Files::SetDataFolder(data.path());
    Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    Log::SetEchoToStderr(true);
    Files::SetDataFolder(Files::DefaultDataFolder());
  }
  // The error code form of the iterator gives an empty list when Logs does not exist, where the
  // other form would throw.
  std::vector<fs::path> Logs() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(data.path() / "Logs", ec)) out.push_back(e.path());
    return out;
  }
};

TEST_F(DiskLog, LinesCarryTheirTimeAndKind) {
  struct Case {
    double seconds;
    LogLevel level;
    const char* expected;
  };
  for (Case c : {Case{12.5, LogLevel::Warning, "12.5s [WARNING] text"}, Case{0, LogLevel::Error, "0s [ERROR] text"},
                 Case{3.25, LogLevel::Info, "3.25s [LOG] text"}})
    EXPECT_EQ(DiskLogger::FormatLine(c.seconds, c.level, "text"), c.expected);

  Scene scene;
  auto* logger = scene.CreateObject("Logger")->AddComponent<DiskLogger>();
  ASSERT_GE(logger->sessionLog.size(), 2u);
  // rfind with position 0 matches at the start or not at all, so this checks the prefix and leaves
  // the varying timestamp out.
  EXPECT_EQ(logger->sessionLog[0].rfind("0s [LOG] Timestamp: ", 0), 0u) << logger->sessionLog[0];
  EXPECT_EQ(logger->sessionLog[1], "0s [LOG] Current version: 1.6");
  for (int i = 0; i < 750; ++i) scene.Tick(1.0 / 60);  // 12.5 s of unscaled time
  Log::Warning("late");
  EXPECT_EQ(logger->sessionLog.back(), "12.5s [WARNING] late");
}

TEST_F(DiskLog, TheSceneEndWritesTheNewestLinesIntoLogs) {
  {
    Scene scene("Game");
    auto* logger = scene.CreateObject("Logger")->AddComponent<DiskLogger>();
    for (size_t i = 0; i < DiskLogger::MaxLines + 3; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(logger->sessionLog.size(), DiskLogger::MaxLines);
    EXPECT_EQ(logger->sessionLog.back(), "0s [LOG] line " + std::to_string(DiskLogger::MaxLines + 2));
  }
  auto files = Logs();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".log");
  EXPECT_NE(files[0].filename().string().find("-Game"), std::string::npos);
  std::ifstream in(files[0]);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // The two opening lines and three more were pushed out; the end timestamp is the last line.
  EXPECT_EQ(first, "[6 older lines dropped]");
  EXPECT_EQ(second, "0s [LOG] line 4");
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_NE(last.find("End timestamp: "), std::string::npos);
}

TEST_F(DiskLog, NothingIsWrittenWhenDisabled) {
  {
    Scene scene("Game");
    // The logger has already begun its session when the flag is cleared, so the flag has to be
    // honoured at the end of the scene.
    scene.CreateObject("Logger")->AddComponent<DiskLogger>()->logEnabled = false;
    Log::Warning("kept in memory only");
  }
  EXPECT_TRUE(Logs().empty());
}

TEST_F(DiskLog, AFolderThatCannotBeWrittenIsSurvived) {
  // A plain file takes the name Logs, so no folder can be made there. The temporary stream closes
  // at the end of this statement, before the scene starts.
  std::ofstream(data.path() / "Logs") << "a file where the folder should be";
  LogCapture log;
  {
    Scene scene("Game");
    scene.CreateObject("Logger")->AddComponent<DiskLogger>();
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "The log could not be written"));
  EXPECT_TRUE(fs::is_regular_file(data.path() / "Logs"));
}

}  // namespace
