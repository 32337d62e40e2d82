/*
 * Makes fixed cables by putting a FixedCableBehaviour on the welded joint's object, with the look
 * set in the constructor and the far end of its line filled in by Attach.
 */
#include "tools/FixedCableTool.h"

#include "platform/physics/FixedJoint2D.h"
#include "wires/FixedCableBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FixedCableTool)
void FixedCableTool::Describe(engine::ClassBuilder<FixedCableTool>& c) { c.Base<FixedWireTool>(); }

FixedCableTool::FixedCableTool() { SetLook("FixedCable", 0.06f, WireBehaviour::DefaultColor); }

WireBehaviour* FixedCableTool::OnJointCreate(engine::FixedJoint2D& joint, engine::Vec2 worldSpaceEndPos) {
  auto* wire = Attach<FixedCableBehaviour>(joint, worldSpaceEndPos);
  return wire;
}

}  // namespace game
