#pragma once

namespace sandbox {
// Parses the command line and runs the game (or a headless scenario). Returns the exit code.
//   --data-dir DIR   the persistent data folder (preferences, contraptions)
//   --headless       no window
//   --script FILE    run a scenario (see docs/scenarios.md)
// Until the window exists every run is headless; with no script it runs scenarios/sample.txt.
int RunApp(int argc, char** argv);

// Makes the app's own component classes known to the registry.
void RegisterAppClasses();
}  // namespace sandbox
