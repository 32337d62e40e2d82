#pragma once

namespace sandbox {
// Parses the command line and runs the game (or a headless scenario). Returns the exit code.
int RunApp(int argc, char** argv);
}  // namespace sandbox
