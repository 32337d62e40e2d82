#include "platform/physics/SpringJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(SpringJoint2D)

void SpringJoint2D::Describe(ClassBuilder<SpringJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("distance", &SpringJoint2D::distance_);
  c.Member("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
  c.Member("frequency", &SpringJoint2D::frequency_);
  c.Member("dampingRatio", &SpringJoint2D::dampingRatio_);
}

void SpringJoint2D::AutoConfigure(const JointFrame& f) {
  if (autoConfigureDistance_) distance_ = Vec2::Distance(f.worldAnchor, f.worldConnectedAnchor);
}

b2Joint* SpringJoint2D::Create(const JointFrame& f) {
  b2DistanceJointDef d;
  f.Fill(d);
  d.length = std::max(distance_, b2_linearSlop);
  if (frequency_ > 0) {
    d.minLength = 0;
    d.maxLength = b2_maxFloat;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, f.bodyA, f.bodyB);
  } else {
    d.minLength = d.maxLength = d.length;  // no frequency: rigid
  }
  return f.world->CreateJoint(&d);
}

void SpringJoint2D::SetDistance(float dist) {
  if (!Accept(*this, "distance", dist)) return;
  distance_ = dist;
  autoConfigureDistance_ = false;
  Rebuild();
}

void SpringJoint2D::SetFrequency(float hz) {
  if (!Accept(*this, "frequency", hz)) return;
  frequency_ = hz;
  Rebuild();
}

void SpringJoint2D::SetDampingRatio(float r) {
  if (!Accept(*this, "dampingRatio", r)) return;
  dampingRatio_ = r;
  Rebuild();
}

}  // namespace engine
