#include "App.h"

#include <cstdio>

namespace sandbox {
int RunApp(int, char**) {
  std::puts("Sandbox");
  return 0;
}
}  // namespace sandbox
