/*
 * Keeps a distance joint and a plain copy of its settings in step. RecordJoint copies the live
 * joint into the current fields and RebuildJoint makes a new joint from them, so a setting added
 * to one needs its counterpart in the other. UpdatePoints reads the live joint to lay out the
 * drawn line.
 */
#include "wires/DistanceJointWireBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

SANDBOX_DEFINE_COMPONENT(DistanceJointWireBehaviour)
void DistanceJointWireBehaviour::Describe(engine::ClassBuilder<DistanceJointWireBehaviour>& c) {
  using W = DistanceJointWireBehaviour;
  c.Base<WireBehaviour>();
  c.Member("typedJoint", &W::typedJoint, engine::kMemberNonSerialised);
  c.Member("currentDistance", &W::currentDistance);
  c.Member("currentMaxDistanceOnly", &W::currentMaxDistanceOnly);
}

engine::Joint2D* DistanceJointWireBehaviour::joint() const { return typedJoint.Get(); }

void DistanceJointWireBehaviour::RecordJoint() {
  // Used unchecked: typedJoint must be set before this is called.
  engine::DistanceJoint2D* j = typedJoint.Get();
  currentAnchor = j->anchor();
  currentBreakingForce = j->breakForce();
  // Without a connected body the far anchor is a world point. It is stored relative to the root,
  // so that RebuildJoint can place it again wherever the root then stands.
  currentConnectedAnchor = j->connectedBody() ? j->connectedAnchor() : WorldToRootLocal(j->connectedAnchor());
  currentMaxDistanceOnly = j->maxDistanceOnly();
  currentDistance = j->distance();
}

bool DistanceJointWireBehaviour::RebuildJoint() {
  auto* j = gameObject().AddComponent<engine::DistanceJoint2D>();
  engine::Rigidbody2D* other = OtherEndBody();
  // Switched off before the anchors are set, so the joint keeps the recorded far anchor instead of
  // working out its own.
  j->SetAutoConfigureConnectedAnchor(false);
  j->SetAnchor(currentAnchor);
  j->SetConnectedAnchor(other ? currentConnectedAnchor : RootLocalToWorld(currentConnectedAnchor));
  j->SetEnableCollision(true);
  j->SetMaxDistanceOnly(currentMaxDistanceOnly);
  j->SetDistance(currentDistance);
  // Infinity stands for no recorded limit; the new joint then keeps the one it was created with.
  if (std::isfinite(currentBreakingForce)) j->SetBreakForce(currentBreakingForce);
  // Last: a new connected body makes the joint take its frame from the settings above.
  j->SetConnectedBody(other);
  typedJoint = j;
  return true;
}

void DistanceJointWireBehaviour::UpdatePoints() {
  engine::DistanceJoint2D* j = typedJoint.Get();
  // With the joint gone, the last points stay as they are.
  if (!j) return;
  Vec2 a = transform().TransformPoint(j->anchor());
  engine::Rigidbody2D* other = j->connectedBody();
  Vec2 b = other ? other->transform().TransformPoint(j->connectedAnchor()) : j->connectedAnchor();
  CalculateParabola(a, b, GetVertexCount(), vertices);
  // Follows changes made to the live joint's length, so the saved value is current.
  currentDistance = j->distance();
}

void DistanceJointWireBehaviour::CalculateParabola(Vec2 a, Vec2 b, int n, std::vector<Vec3>& out) const {
  out.resize(static_cast<size_t>(n) + 1);
  const engine::DistanceJoint2D* j = typedJoint.Get();
  // Without a joint the length equals the gap, so slack is 0 and the line is straight.
  float length = j ? j->distance() : Vec2::Distance(a, b);
  // A rope of length 10 with its ends 6 apart has slack 0.4, and its middle hangs 0.4 * 1 * 10 *
  // 0.5 = 2 below the straight line. Stretched to 12 the value would be -0.2, which the clamp
  // makes 0, so it never bows upwards.
  float slack = length > 0 ? std::clamp(1 - Vec2::Distance(a, b) / length, 0.0f, 1.0f) : 0.0f;
  for (int i = 0; i < n; ++i) {
    float t = std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
    Vec2 p = a + (b - a) * t;
    p.y -= slack * ParabolaFunction(t) * length * 0.5f;
    out[static_cast<size_t>(i)] = Vec3(p.x, p.y, 0);
  }
  // The ends are written exactly; the loop stops before n, so the last point is set only here.
  out[0] = Vec3(a.x, a.y, 0);
  out[static_cast<size_t>(n)] = Vec3(b.x, b.y, 0);
}

}  // namespace game
