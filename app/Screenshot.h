#pragma once
#include <optional>

namespace sandbox {
// Handles the windowed starts: no arguments (open a window on the play scene) and
// "--screenshot FILE [--frames N]" (draw N frames, write the window's picture, interface
// included, as PNG, exit). Returns the exit code, or nothing when the command line asks for
// something else (or no window can open for a plain start), which the caller then handles.
std::optional<int> RunWindowedStart(int argc, char** argv);
}  // namespace sandbox
