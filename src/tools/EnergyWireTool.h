#pragma once
// Energy wires: ropes that carry charge between two objects, or hang an object from a point.
#include "tools/DistanceWireTool.h"

namespace game {

class EnergyWireTool : public DistanceWireTool {
  SANDBOX_COMPONENT(EnergyWireTool)
 public:
  const char* UndoName() const override { return "energy wire"; }
  EnergyWireTool();
  WireBehaviour* OnJointCreate(engine::DistanceJoint2D& joint) override;
};

}  // namespace game
