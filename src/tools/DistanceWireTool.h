#pragma once
// Base of the wire tools that make a distance joint: a rope that may slacken (its length is
// where the ends were when it was made) for energy and propagation wires, a rod for the rigid
// wire and the wood strut.
#include "tools/WireTool.h"

namespace engine {
class DistanceJoint2D;
}

namespace game {

class DistanceWireTool : public WireTool {
  SANDBOX_COMPONENT(DistanceWireTool)
 public:
  virtual WireBehaviour* OnJointCreate(engine::DistanceJoint2D& joint) = 0;

 protected:
  engine::Joint2D* AddJoint(engine::GameObject& on, engine::Vec2 anchor) override;
  void Connect(engine::Joint2D& joint, engine::Rigidbody2D* body, engine::Vec2 connectedAnchor) override;
  WireBehaviour* CreateWire(engine::Joint2D& joint, engine::Vec2 worldSpaceEndPos) override;
  // The kind's wire component on the joint's object, with the tool's look and the joint.
  template <class W>
  W* Attach(engine::DistanceJoint2D& joint);
};

}  // namespace game
