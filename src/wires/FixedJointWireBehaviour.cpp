/*
 * Welds through a fixed joint and keeps its limits so that the weld can be made again. RecordJoint
 * saves the live joint's settings, RebuildJoint makes a new joint from them, and UpdatePoints
 * draws between the joint's anchor and localRenderEndpoint, which is separate from the joint's own
 * far anchor.
 */
#include "wires/FixedJointWireBehaviour.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

SANDBOX_DEFINE_COMPONENT(FixedJointWireBehaviour)
void FixedJointWireBehaviour::Describe(engine::ClassBuilder<FixedJointWireBehaviour>& c) {
  using W = FixedJointWireBehaviour;
  c.Base<WireBehaviour>();
  c.Member("typedJoint", &W::typedJoint, engine::kMemberNonSerialised);
  c.Member("localRenderEndpoint", &W::localRenderEndpoint);
  // Passes through BreakLimit instead of a bare float; the field's default is infinity, meaning no
  // limit.
  c.Property<engine::BreakLimit>(
      "currentBreakingTorque", [](const W& w) { return engine::BreakLimit{w.currentBreakingTorque}; },
      [](W& w, engine::BreakLimit l) { w.currentBreakingTorque = l.value; });
}

engine::Joint2D* FixedJointWireBehaviour::joint() const { return typedJoint.Get(); }

void FixedJointWireBehaviour::RecordJoint() {
  engine::FixedJoint2D* j = typedJoint.Get();
  currentAnchor = j->anchor();
  currentBreakingForce = j->breakForce();
  currentBreakingTorque = j->breakTorque();
  currentConnectedAnchor = j->connectedBody() ? j->connectedAnchor() : WorldToRootLocal(j->connectedAnchor());
  // Changes the joint as well as reading it: the welded pair must not collide, just as after
  // RebuildJoint.
  j->SetEnableCollision(false);
}

bool FixedJointWireBehaviour::RebuildJoint() {
  auto* j = gameObject().AddComponent<engine::FixedJoint2D>();
  engine::Rigidbody2D* other = OtherEndBody();
  j->SetAnchor(currentAnchor);
  // The joint works out its far anchor from the present pose, so currentConnectedAnchor is not
  // used here and both objects must already stand where they are to be welded.
  j->SetAutoConfigureConnectedAnchor(true);
  // Zero asks for a stiff weld, not a springy one.
  j->SetFrequency(0);
  j->SetEnableCollision(false);
  // Infinite limits are not passed on; the new joint keeps its own defaults for them.
  if (std::isfinite(currentBreakingForce)) j->SetBreakForce(currentBreakingForce);
  if (std::isfinite(currentBreakingTorque)) j->SetBreakTorque(currentBreakingTorque);
  j->SetConnectedBody(other);
  typedJoint = j;
  return true;
}

void FixedJointWireBehaviour::UpdatePoints() {
  engine::FixedJoint2D* j = typedJoint.Get();
  if (!j) return;
  // Two points make the single segment that GetVertexCount reports.
  vertices.resize(2);
  Vec2 a = transform().TransformPoint(j->anchor());
  engine::Rigidbody2D* other = j->connectedBody();
  // With no far body the endpoint is in the owner's space, so the whole line moves with the owner.
  Vec2 b = other ? other->transform().TransformPoint(localRenderEndpoint)
                 : transform().TransformPoint(localRenderEndpoint);
  vertices[0] = Vec3(a.x, a.y, 0);
  vertices[1] = Vec3(b.x, b.y, 0);
}

}  // namespace game
