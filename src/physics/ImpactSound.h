#pragma once
// The sound rules of a hit, apart from any object: which clip family and how loud, and how big
// a shot's impact effect is drawn.
#include <string>
#include <vector>

#include "physics/PhysicalProperties.h"

namespace engine {
class Random;
}

namespace game {

struct ImpactSound {
  const std::string* clip = nullptr;  // none: no sound
  float volume = 0;
  bool hard = false;
};

// impulse is the first contact's normal impulse. Bodies lighter than 1 count as 1, so they are
// never louder than a body of mass 1 hit equally hard.
ImpactSound ChooseImpactSound(engine::Random& random, const PhysicalProperties& material,
                              const std::vector<std::string>& overrides, float impulse, float mass,
                              bool clampVolume);

// The scale of the material's impact effect where a shot enters (exit false) or leaves.
float ShotImpactScale(float damage, bool exit);

}  // namespace game
