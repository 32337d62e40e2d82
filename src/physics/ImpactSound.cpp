/*
 * Turns the strength of a hit into a clip and volume, and a shot's damage into an effect scale.
 */
#include "physics/ImpactSound.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace game {

ImpactSound ChooseImpactSound(engine::Random& random, const PhysicalProperties& material,
                              const std::vector<std::string>& overrides, float impulse, float mass,
                              bool clampVolume) {
  ImpactSound s;
  float intensity = impulse * material.ImpactIntensityMutliplier;
  // Written as a negation so that a NaN intensity is silent too.
  if (!(intensity >= 0.002f)) return s;
  float m = std::max(mass, 1.0f);
  s.volume = intensity * 0.3f / m * material.HitVolumeMultiplier;
  if (clampVolume) s.volume = std::clamp(s.volume, 0.0f, 1.0f);
  // Heavier bodies sound hard sooner: at mass 2 the threshold is 0.25.
  s.hard = intensity > 0.5f / m;
  if (!overrides.empty())
    s.clip = random.Pick(overrides);
  else
    s.clip = random.Pick(s.hard ? material.HardImpact : material.SoftImpact);
  return s;
}

float ShotImpactScale(float damage, bool exit) {
  float p = std::pow(std::max(damage, 0.0f), 0.6f);
  // Damage 32 gives p = 8: about 2.67 leaving, 0.67 entering.
  return exit ? std::clamp(p / 3, 0.1f, 4.0f) : std::clamp(p / 6, 0.1f, 3.0f) * 0.5f;
}

}  // namespace game
