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
  // Sky at the top left (blue over red), concrete floor at the bottom (grey, no tint).
  engine::Color sky = img.Pixel(300, 150), floor = img.Pixel(640, 680);
  EXPECT_GT(sky.b, sky.r + 0.1f);
  EXPECT_NEAR(floor.r, floor.b, 0.08f);
  EXPECT_GT(floor.r, 0.45f);
  // The status bar's dark panel at the top right, drawn over the world.
  engine::Color bar = img.Pixel(1010, 50);
  EXPECT_LT(bar.r + bar.g + bar.b, 0.6f);
}
