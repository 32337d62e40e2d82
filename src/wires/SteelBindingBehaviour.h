#pragma once
// A steel weld between two objects: creaks under heavy load, cannot be cut, and clangs when it
// breaks.
#include <memory>
#include <vector>

#include "wires/FixedJointWireBehaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SteelBindingBehaviour : public FixedJointWireBehaviour {
  SANDBOX_COMPONENT(SteelBindingBehaviour)
 public:
  static constexpr float BreakForce = 5000;
  static constexpr float BreakTorque = 5000;

  engine::Handle<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<const engine::AudioClip>> stress;
  float breakForceBuffer = 1;  // set by a cut, read by nothing: steel does not cut

  const char* DefaultMaterialName() const override { return "SteelBinding"; }
  void Created() override;
  void Tick() override;
  void Slice() override { breakForceBuffer = 0; }
  void JointBroken() override;
};

}  // namespace game
