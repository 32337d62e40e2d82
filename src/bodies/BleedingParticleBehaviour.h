#pragma once
// A spray of blood: a wound on a limb, or the stump a child limb leaves when it comes off. It
// follows the blood of its node each frame and drips blood marks onto what lies below.
#include "platform/ComponentClass.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CirculationBehaviour;

class BleedingParticleBehaviour : public engine::Component {
  SANDBOX_COMPONENT(BleedingParticleBehaviour)
 public:
  engine::Handle<game::CirculationBehaviour> CirculationBehaviour;
  // For a stump: the child node across the joint; empty for a wound.
  engine::Handle<game::CirculationBehaviour> PushingTo;
  engine::Handle<engine::ParticleSystem> ParticleSystem;
  // Seconds between blood marks at full spray; 0 leaves no marks.
  float DripInterval = 0.4f;
  float DripReach = 6;

  bool IsOn() const;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Drip();
  float dripTimer_ = 0;
};

}  // namespace game
