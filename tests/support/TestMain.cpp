#include <gtest/gtest.h>

#include "platform/Log.h"

// Tests keep the log quiet unless they listen to it themselves.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}
