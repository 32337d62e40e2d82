#pragma once
#include <cstdint>

namespace game {

// Rough kind of a limb. Effects look for Head (0) to find the limb that holds consciousness.
enum class BodyPart : int32_t { Head = 0, Torso = 1, Legs = 2, Arms = 3 };

}  // namespace game
