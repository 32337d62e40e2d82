#pragma once
#include <optional>

namespace sandbox {
// The monkey soak: `sandbox --monkey SEED --frames N [--data-dir DIR]` plays the play scene
// headless with random catalog spawns (bursts at one point too), drags and throws, tools,
// selections and context-menu actions (delete, freeze, activate, ignite...), gunfire and
// explosions. After every frame it checks that no body holds a non-finite pose or velocity and
// that the counts of bodies and objects stay under their bounds; at the end, that the resident
// memory has not grown past its bound since the warm-up. Prints the memory at the start and the
// end; exit code 0 when every check held, 1 otherwise, 2 for a bad command line.
// Returns nothing when the command line does not ask for the monkey.
std::optional<int> RunMonkeyFromArgs(int argc, char** argv);
}  // namespace sandbox
