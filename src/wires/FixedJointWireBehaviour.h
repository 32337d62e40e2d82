#pragma once
// A wire held by a fixed joint: the two objects are welded in the pose they had when it was
// made, and the line is drawn straight from the anchor to a point fixed on the far body.
#include "wires/WireBehaviour.h"

namespace engine {
class FixedJoint2D;
}

namespace game {

class FixedJointWireBehaviour : public WireBehaviour {
  SANDBOX_COMPONENT(FixedJointWireBehaviour)
 public:
  engine::Handle<engine::FixedJoint2D> typedJoint;
  // The far end of the drawn line, in the connected body's space (the owner's when there is none).
  engine::Vec2 localRenderEndpoint{};
  // Kept with the break force: a rebuilt binding holds against turning as the first one did.
  float currentBreakingTorque = std::numeric_limits<float>::infinity();

  engine::Joint2D* joint() const override;
  int GetVertexCount() const override { return 1; }

 protected:
  void RecordJoint() override;
  bool RebuildJoint() override;
  void UpdatePoints() override;
};

}  // namespace game
