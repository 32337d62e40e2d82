#pragma once
// A wooden rod: creaks now and then under load, weakens as either end burns (a fully burnt end
// leaves nothing to hold), snaps when cut, and splinters audibly when it breaks.
#include <memory>
#include <vector>

#include "wires/DistanceJointWireBehaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class WoodStrutBehaviour : public DistanceJointWireBehaviour {
  SANDBOX_COMPONENT(WoodStrutBehaviour)
 public:
  static constexpr float BreakForce = 1000;  // unburnt, with breakForceBuffer 1

  engine::Handle<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<const engine::AudioClip>> stress;
  float breakForceBuffer = 1;

  int GetVertexCount() const override { return 1; }
  const char* DefaultMaterialName() const override { return "WoodStrut"; }
  void Created() override;
  void Tick() override;
  void Slice() override { breakForceBuffer = 0; }
  void JointBroken() override;
};

}  // namespace game
