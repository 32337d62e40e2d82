#pragma once
// Propagation wires: carry activation from the object they start on to the one they end on.
#include "tools/DistanceWireTool.h"

namespace game {

class UseWireTool : public DistanceWireTool {
  SANDBOX_COMPONENT(UseWireTool)
 public:
  const char* UndoName() const override { return "propagation wire"; }
  UseWireTool();
  WireBehaviour* OnJointCreate(engine::DistanceJoint2D& joint) override;
};

}  // namespace game
