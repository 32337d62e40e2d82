#pragma once
// An object's fire, charge, smoke and bubble effects: the templates they come from and the
// particle systems once made. Made when an effect is first needed (or a template names other
// effect templates), not on spawn.
#include <string>
#include <vector>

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
  // The flame effect's other layers (a bright core, a glow): their own values, scaled with the
  // flames as the fire grows and fades.
  struct FireLayer {
    engine::Handle<engine::ParticleSystem> system;
    float sizeMin = 0, sizeMax = 0, rate = 0;
    engine::Color colourMin, colourMax;
  };
  std::vector<FireLayer> fireLayers;
};

}  // namespace game
