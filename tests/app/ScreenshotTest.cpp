// The windowed start's command line: --screenshot FILE --frames N, and what it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "platform/render/Image.h"

namespace {
std::optional<int> Start(std::vector<std::string> args) {
  args.insert(args.begin(), "sandbox");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return sandbox::RunWindowedStart(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(WindowedStart, RefusesBadScreenshotArgumentsAndLeavesOthersAlone) {
  EXPECT_EQ(Start({"--screenshot"}), 2);
  EXPECT_EQ(Start({"--screenshot", ""}), 2);
  EXPECT_EQ(Start({"--screenshot", "x.png", "--frames", "0"}), 2);
  EXPECT_EQ(Start({"--screenshot", "x.png", "--frames", "3x"}), 2);
  EXPECT_EQ(Start({"--frames", "5"}), 2);
  EXPECT_EQ(Start({"--headless", "--script", "a.txt"}), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists("x.png"));
}

TEST(WindowedStart, ScreenshotShowsThePlaySceneWithItsInterface) {
  auto file = std::filesystem::temp_directory_path() / ("play-" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(Start({"--screenshot", file.string(), "--frames", "3"}), 0);
  engine::Image img;
  std::string error;
  ASSERT_TRUE(engine::Image::LoadPng(file, img, &error)) << error;
  std::filesystem::remove(file);
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  // Sky right of the catalog (blue over red), concrete floor at the bottom (grey, no tint).
  engine::Color sky = img.Pixel(700, 20), floor = img.Pixel(1200, 680);  // right of the tool bar
  EXPECT_GT(sky.b, sky.r + 0.1f);
  EXPECT_NEAR(floor.r, floor.b, 0.08f);
  EXPECT_GT(floor.r, 0.45f);
  // The status bar's dark panel at the top right, drawn over the world.
  engine::Color bar = img.Pixel(1010, 50);
  EXPECT_LT(bar.r + bar.g + bar.b, 0.6f);
  // The catalog's dark panel down the left edge.
  engine::Color catalog = img.Pixel(250, 400);
  EXPECT_LT(catalog.r + catalog.g + catalog.b, 0.8f);
}

// A scenario in a hidden window photographs the room after a drop from the catalog; the file
// name must be plain, and a headless run says it needs a window.
TEST(ScriptScreenshot, WritesTheViewIntoTheWorkingFolderUnderAPlainName) {
  sandbox::RegisterScreenshotCommand();
  std::string name = "shot-" + std::to_string(::getpid()) + ".png";
  auto script = std::filesystem::temp_directory_path() / ("shot-" + std::to_string(::getpid()) + ".txt");
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_TRUE(f);
    std::fprintf(f, "step frames 1\ncatalog drag Anvil to 4 3\nstep seconds 1\nscreenshot %s\n", name.c_str());
    std::fclose(f);
  }
  EXPECT_EQ(sandbox::RunScriptInWindow(script), 0);
  engine::Image img;
  std::string error;
  ASSERT_TRUE(engine::Image::LoadPng(name, img, &error)) << error;
  std::filesystem::remove(name);
  EXPECT_EQ(img.width, 1280);

  for (const char* bad : {"../up.png", "/tmp/abs.png", "sub/dir.png"}) {
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fprintf(f, "screenshot %s\n", bad);
    std::fclose(f);
    EXPECT_EQ(sandbox::RunScriptInWindow(script), 2) << bad;
  }
  std::filesystem::remove(script);
}
