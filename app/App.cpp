#include "App.h"

#include <cstdio>

#include "Screenshot.h"

namespace sandbox {
int RunApp(int argc, char** argv) {
  if (auto code = RunWindowedStart(argc, argv)) return *code;
  std::puts("Sandbox");
  return 0;
}
}  // namespace sandbox
