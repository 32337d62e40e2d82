#pragma once
// Wood struts: rods that break under load and weaken as their ends burn.
#include "tools/DistanceWireTool.h"

namespace game {

class WoodStrutTool : public DistanceWireTool {
  SANDBOX_COMPONENT(WoodStrutTool)
 public:
  const char* UndoName() const override { return "wood strut"; }
  WoodStrutTool();
  WireBehaviour* OnJointCreate(engine::DistanceJoint2D& joint) override;
};

}  // namespace game
