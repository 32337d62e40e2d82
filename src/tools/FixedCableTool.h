#pragma once
// Fixed cables: unbreakable welds drawn as a thin line.
#include "tools/FixedWireTool.h"

namespace game {

class FixedCableTool : public FixedWireTool {
  SANDBOX_COMPONENT(FixedCableTool)
 public:
  const char* UndoName() const override { return "fixed cable"; }
  FixedCableTool();
  WireBehaviour* OnJointCreate(engine::FixedJoint2D& joint, engine::Vec2 worldSpaceEndPos) override;
};

}  // namespace game
