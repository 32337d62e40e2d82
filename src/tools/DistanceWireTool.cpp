/*
 * Supplies the distance-joint half of making a wire. AddJoint creates a rope-like joint, Connect
 * ties its far end, and CreateWire passes it to the derived tool's OnJointCreate, which can call
 * Attach to put the wire component on the same object.
 */
#include "tools/DistanceWireTool.h"

#include "platform/GameObject.h"
#include "platform/physics/DistanceJoint2D.h"
#include "wires/EnergyWireBehaviour.h"
#include "wires/RigidWireBehaviour.h"
#include "wires/UseWireBehaviour.h"
#include "wires/WoodStrutBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(DistanceWireTool)
void DistanceWireTool::Describe(engine::ClassBuilder<DistanceWireTool>& c) { c.Base<WireTool>(); }

engine::Joint2D* DistanceWireTool::AddJoint(engine::GameObject& on, engine::Vec2 anchor) {
  auto* j = on.AddComponent<engine::DistanceJoint2D>();
  // Off, so that the connected anchor given in Connect is kept.
  j->SetAutoConfigureConnectedAnchor(false);
  j->SetAnchor(anchor);
  // Limits only the greatest distance: the ends may come closer but not move farther apart.
  j->SetMaxDistanceOnly(true);
  j->SetEnableCollision(true);
  return j;
}

void DistanceWireTool::Connect(engine::Joint2D& joint, engine::Rigidbody2D* body,
                               engine::Vec2 connectedAnchor) {
  joint.SetConnectedAnchor(connectedAnchor);
  // Last: a new connected body makes the joint take its length from the anchors set above.
  joint.SetConnectedBody(body);
}

WireBehaviour* DistanceWireTool::CreateWire(engine::Joint2D& joint, engine::Vec2) {
  // The cast is unchecked and relies on the joint having come from AddJoint above.
  return OnJointCreate(static_cast<engine::DistanceJoint2D&>(joint));
}

template <class W>
W* DistanceWireTool::Attach(engine::DistanceJoint2D& joint) {
  W* wire = joint.gameObject().AddComponent<W>();
  CopyLook(*wire);
  wire->typedJoint = &joint;
  return wire;
}

// Attach is defined in this file, so a wire type used from another source file needs its
// instantiation here or linking fails.
template EnergyWireBehaviour* DistanceWireTool::Attach<EnergyWireBehaviour>(engine::DistanceJoint2D&);
template RigidWireBehaviour* DistanceWireTool::Attach<RigidWireBehaviour>(engine::DistanceJoint2D&);
template UseWireBehaviour* DistanceWireTool::Attach<UseWireBehaviour>(engine::DistanceJoint2D&);
template WoodStrutBehaviour* DistanceWireTool::Attach<WoodStrutBehaviour>(engine::DistanceJoint2D&);

}  // namespace game
