#pragma once
// Rigid wires: rods that keep two objects (or an object and a point) at their distance.
#include "tools/DistanceWireTool.h"

namespace game {

class RigidWireTool : public DistanceWireTool {
  SANDBOX_COMPONENT(RigidWireTool)
 public:
  const char* UndoName() const override { return "rigid wire"; }
  RigidWireTool();
  WireBehaviour* OnJointCreate(engine::DistanceJoint2D& joint) override;
};

}  // namespace game
