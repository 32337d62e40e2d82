/*
 * Welds through the fixed wire tool, then sets the joint's force and torque limits from constants
 * of the wire behaviour, so a change to its strength belongs in that class and not here.
 */
#include "tools/SteelBindingTool.h"

#include "platform/physics/FixedJoint2D.h"
#include "wires/SteelBindingBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(SteelBindingTool)
void SteelBindingTool::Describe(engine::ClassBuilder<SteelBindingTool>& c) { c.Base<FixedWireTool>(); }

SteelBindingTool::SteelBindingTool() { SetLook("SteelBinding", 0.1f, engine::Color::White()); }

WireBehaviour* SteelBindingTool::OnJointCreate(engine::FixedJoint2D& joint, engine::Vec2 worldSpaceEndPos) {
  auto* wire = Attach<SteelBindingBehaviour>(joint, worldSpaceEndPos);
  joint.SetBreakForce(SteelBindingBehaviour::BreakForce);
  joint.SetBreakTorque(SteelBindingBehaviour::BreakTorque);
  return wire;
}

}  // namespace game
