/*
 * A distance wire tool that differs from its base in its look, undo name, attached wire component
 * and a joint that resists being pushed shorter as well as stretched.
 */
#include "tools/RigidWireTool.h"

#include "platform/physics/DistanceJoint2D.h"
#include "wires/RigidWireBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(RigidWireTool)
void RigidWireTool::Describe(engine::ClassBuilder<RigidWireTool>& c) { c.Base<DistanceWireTool>(); }

RigidWireTool::RigidWireTool() { SetLook("RigidWire", 0.08f, WireBehaviour::DefaultColor); }

WireBehaviour* RigidWireTool::OnJointCreate(engine::DistanceJoint2D& joint) {
  auto* wire = Attach<RigidWireBehaviour>(joint);
  joint.SetMaxDistanceOnly(false);  // a rod: the exact length holds
  return wire;
}

}  // namespace game
