#pragma once
// Base of the wire tools that weld: a fixed joint that holds the two objects (or an object and
// the world) in the pose they have when the finger lifts.
#include "tools/WireTool.h"

namespace engine {
class FixedJoint2D;
}

namespace game {

class FixedWireTool : public WireTool {
  SANDBOX_COMPONENT(FixedWireTool)
 public:
  virtual WireBehaviour* OnJointCreate(engine::FixedJoint2D& joint, engine::Vec2 worldSpaceEndPos) = 0;

 protected:
  engine::Joint2D* AddJoint(engine::GameObject& on, engine::Vec2 anchor) override;
  void Connect(engine::Joint2D& joint, engine::Rigidbody2D* body, engine::Vec2 connectedAnchor) override;
  WireBehaviour* CreateWire(engine::Joint2D& joint, engine::Vec2 worldSpaceEndPos) override;
  // The kind's wire component with the tool's look, the joint and the far end of its line.
  template <class W>
  W* Attach(engine::FixedJoint2D& joint, engine::Vec2 worldSpaceEndPos);
};

}  // namespace game
