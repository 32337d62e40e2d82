#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/Resources.h"

// Tests run headless: drawing on Mesa's offscreen EGL, sound on a silent device. A value the
// caller already set wins. The log stays quiet unless a test listens to it. Content comes from
// the source tree, wherever the test programs were built.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetEchoToStderr(false);
  engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR);
  return RUN_ALL_TESTS();
}
