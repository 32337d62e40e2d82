#pragma once
// An object's fire, charge, smoke and bubble effects: the templates they come from and the
// particle systems once made. Made when an effect is first needed (or a template names other
// effect templates), not on spawn.
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

struct EffectParticles {
  std::string FireParticlePrefab = "Prefabs/FireParticle";
  std::string ChargedParticlePrefab = "Prefabs/ChargedParticles";
  std::string SmokeParticlePrefab = "Prefabs/SmokeParticle";
  std::string BubbleParticlePrefab = "Prefabs/BubbleVFX";
  engine::Handle<engine::ParticleSystem> FireParticleSystem, ChargedParticleSystem, SmokeParticleSystem,
      BubbleParticleSystem;
  engine::Color fireColourMin, fireColourMax;  // the flame effect's own colours
};

}  // namespace game
