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

TEST(WindowedStart, ScreenshotWritesTheDemoView) {
  auto file = std::filesystem::temp_directory_path() / ("demo-" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(Start({"--screenshot", file.string(), "--frames", "3"}), 0);
  engine::Image img;
  std::string error;
  ASSERT_TRUE(engine::Image::LoadPng(file, img, &error)) << error;
  std::filesystem::remove(file);
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);
  // Sky at the top (light blue), ground at the bottom (brown): the scene was drawn, not just cleared.
  engine::Color top = img.Pixel(640, 5), bottom = img.Pixel(640, 710);
  EXPECT_GT(top.b, top.r);
  EXPECT_GT(bottom.r, bottom.b);
}
