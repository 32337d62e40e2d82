#include "platform/physics/DistanceJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(DistanceJoint2D)

void DistanceJoint2D::Describe(ClassBuilder<DistanceJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("distance", &DistanceJoint2D::distance_);
  c.Member("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_);
  c.Member("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
}

void DistanceJoint2D::AutoConfigure(const JointFrame& f) {
  if (autoConfigureDistance_) distance_ = Vec2::Distance(f.worldAnchor, f.worldConnectedAnchor);
}

b2Joint* DistanceJoint2D::Create(const JointFrame& f) {
  b2DistanceJointDef d;
  f.Fill(d);
  d.length = std::max(distance_, b2_linearSlop);
  d.minLength = maxDistanceOnly_ ? 0.0f : d.length;  // a slack rope below the length
  d.maxLength = d.length;
  d.stiffness = 0;
  d.damping = 0;
  return f.world->CreateJoint(&d);
}

void DistanceJoint2D::SetDistance(float dist) {
  if (!Accept(*this, "distance", dist)) return;
  distance_ = dist;
  autoConfigureDistance_ = false;
  Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  Rebuild();
}

}  // namespace engine
