#pragma once
// Steel bindings: strong welds that only break under very heavy load.
#include "tools/FixedWireTool.h"

namespace game {

class SteelBindingTool : public FixedWireTool {
  SANDBOX_COMPONENT(SteelBindingTool)
 public:
  const char* UndoName() const override { return "steel binding"; }
  SteelBindingTool();
  WireBehaviour* OnJointCreate(engine::FixedJoint2D& joint, engine::Vec2 worldSpaceEndPos) override;
};

}  // namespace game
