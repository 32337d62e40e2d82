/*
 * Specialises the distance wire tool: the constructor sets the look and the end rule, and
 * OnJointCreate attaches the wire behaviour to the joint it is given.
 */
#include "tools/UseWireTool.h"

#include "platform/physics/DistanceJoint2D.h"
#include "wires/UseWireBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(UseWireTool)
void UseWireTool::Describe(engine::ClassBuilder<UseWireTool>& c) { c.Base<DistanceWireTool>(); }

UseWireTool::UseWireTool() {
  SetLook("LogicWire", 0.05f, engine::Color::White());
  AllowNothingConnection = false;  // a signal needs somewhere to go
}

WireBehaviour* UseWireTool::OnJointCreate(engine::DistanceJoint2D& joint) {
  auto* wire = Attach<UseWireBehaviour>(joint);
  return wire;
}

}  // namespace game
