/*
 * Builds its wires on the distance joint supplied by the base tool, setting the look once in the
 * constructor and the joint's behaviour each time one is created.
 */
#include "tools/WoodStrutTool.h"

#include "platform/physics/DistanceJoint2D.h"
#include "wires/WoodStrutBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(WoodStrutTool)
void WoodStrutTool::Describe(engine::ClassBuilder<WoodStrutTool>& c) { c.Base<DistanceWireTool>(); }

WoodStrutTool::WoodStrutTool() { SetLook("WoodStrut", 0.08f, engine::Color::White()); }

WireBehaviour* WoodStrutTool::OnJointCreate(engine::DistanceJoint2D& joint) {
  auto* wire = Attach<WoodStrutBehaviour>(joint);
  // Without this the joint would act like a rope and let its ends move closer together.
  joint.SetMaxDistanceOnly(false);
  joint.SetBreakForce(WoodStrutBehaviour::BreakForce);
  return wire;
}

}  // namespace game
