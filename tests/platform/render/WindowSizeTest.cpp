// The size a window opens at: as asked where the display has room, else smaller on that side.
#include <gtest/gtest.h>

#include "platform/render/Window.h"

using engine::FitWindowToDisplay;
using engine::WindowSize;

TEST(WindowSize, FitsTheDisplay) {
  struct Case {
    WindowSize want, usable, got;
  } cases[] = {
      {{1280, 720}, {1920, 1050}, {1280, 720}},  // room enough
      {{1280, 720}, {1280, 720}, {1280, 720}},   // exactly
      {{1280, 720}, {1024, 740}, {972, 720}},    // too wide
      {{1280, 720}, {1366, 600}, {1280, 570}},   // too tall
      {{1280, 720}, {854, 400}, {811, 380}},     // a phone held sideways
      {{1280, 720}, {0, 0}, {1280, 720}},        // no display to ask
  };
  for (const Case& c : cases) {
    WindowSize s = FitWindowToDisplay(c.want, c.usable);
    EXPECT_EQ(s.width, c.got.width) << c.usable.width << " x " << c.usable.height;
    EXPECT_EQ(s.height, c.got.height) << c.usable.width << " x " << c.usable.height;
  }
}
