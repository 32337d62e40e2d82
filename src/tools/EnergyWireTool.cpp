/*
 * Makes energy wires by putting an EnergyWireBehaviour on the joint's object; the look set in the
 * constructor is what Attach copies to each new wire.
 */
#include "tools/EnergyWireTool.h"

#include "platform/physics/DistanceJoint2D.h"
#include "wires/EnergyWireBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(EnergyWireTool)
void EnergyWireTool::Describe(engine::ClassBuilder<EnergyWireTool>& c) { c.Base<DistanceWireTool>(); }

EnergyWireTool::EnergyWireTool() { SetLook("Wire", 0.05f, WireBehaviour::DefaultColor); }

WireBehaviour* EnergyWireTool::OnJointCreate(engine::DistanceJoint2D& joint) {
  // The joint keeps its settings from AddJoint and so stays slack-able.
  auto* wire = Attach<EnergyWireBehaviour>(joint);
  return wire;
}

}  // namespace game
