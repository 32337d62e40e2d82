/*
 * Supplies the welding half of making a wire. AddJoint creates the fixed joint, Connect welds it
 * to a body or the world, and CreateWire passes it to the derived tool's OnJointCreate, which can
 * call Attach. Attach reads the connected body, so Connect has to run first.
 */
#include "tools/FixedWireTool.h"

#include "platform/GameObject.h"
#include "platform/physics/FixedJoint2D.h"
#include "wires/FixedCableBehaviour.h"
#include "wires/SteelBindingBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FixedWireTool)
void FixedWireTool::Describe(engine::ClassBuilder<FixedWireTool>& c) { c.Base<WireTool>(); }

engine::Joint2D* FixedWireTool::AddJoint(engine::GameObject& on, engine::Vec2 anchor) {
  auto* j = on.AddComponent<engine::FixedJoint2D>();
  j->SetAnchor(anchor);
  j->SetEnableCollision(true);
  return j;
}

void FixedWireTool::Connect(engine::Joint2D& joint, engine::Rigidbody2D* body, engine::Vec2) {
  // The other body, or the world, is held where it is now.
  joint.SetAutoConfigureConnectedAnchor(true);
  joint.SetConnectedBody(body);
}

WireBehaviour* FixedWireTool::CreateWire(engine::Joint2D& joint, engine::Vec2 worldSpaceEndPos) {
  // The unchecked cast relies on the joint having come from AddJoint.
  return OnJointCreate(static_cast<engine::FixedJoint2D&>(joint), worldSpaceEndPos);
}

template <class W>
W* FixedWireTool::Attach(engine::FixedJoint2D& joint, engine::Vec2 worldSpaceEndPos) {
  W* wire = joint.gameObject().AddComponent<W>();
  CopyLook(*wire);
  wire->typedJoint = &joint;
  engine::Rigidbody2D* other = joint.connectedBody();
  // The end is stored in the connected body's space so that the line follows that body. With an
  // unrotated, unscaled body at (3, 0), an end at (5, 1) is stored as (2, 1). When welded to the
  // world, the joint's own object is used.
  const engine::Transform& space = other ? other->transform() : joint.transform();
  wire->localRenderEndpoint = space.InverseTransformPoint(worldSpaceEndPos);
  return wire;
}

// Wire types used from other source files need their instantiation here.
template SteelBindingBehaviour* FixedWireTool::Attach<SteelBindingBehaviour>(engine::FixedJoint2D&,
                                                                             engine::Vec2);
template FixedCableBehaviour* FixedWireTool::Attach<FixedCableBehaviour>(engine::FixedJoint2D&, engine::Vec2);

}  // namespace game
