#pragma once
// A count of every change made to any transform (moves, turns, scales, new parents), for the
// mirrors of transforms (the physics sync) to tell at a glance that nothing moved since they
// last looked. Never goes back; a change anywhere counts for every scene.
#include <cstdint>

namespace engine {
uint64_t TransformWrites();
}
