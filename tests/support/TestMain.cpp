#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"

// Tests run headless: drawing on Mesa's offscreen EGL, sound on a silent device. A value the
// caller already set wins. The log stays quiet unless a test listens to it.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}
