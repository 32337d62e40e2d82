/*
 * Builds a Box2D weld joint from members kept in degrees and hertz. AutoConfigure may take the
 * reference angle from the current poses before Create converts it to radians, and the setters
 * store an accepted value and rebuild.
 */
#include "platform/physics/FixedJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(FixedJoint2D)

void FixedJoint2D::Describe(ClassBuilder<FixedJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("frequency", &FixedJoint2D::frequency_);
  c.Member("dampingRatio", &FixedJoint2D::dampingRatio_);
  c.Member("autoConfigureAngle", &FixedJoint2D::autoConfigureAngle_);
  c.Member("referenceAngle", &FixedJoint2D::referenceAngle_);
}

void FixedJoint2D::AutoConfigure(const JointFrame& f) {
  if (autoConfigureAngle_) referenceAngle_ = (f.bodyB->GetAngle() - f.bodyA->GetAngle()) * kRad2Deg;
}

b2Joint* FixedJoint2D::Create(const JointFrame& f) {
  b2WeldJointDef d;
  f.Fill(d);
  d.referenceAngle = referenceAngle_ * kDeg2Rad;
  // At frequency 0 stiffness and damping keep their zero defaults, which Box2D treats as a rigid
  // weld.
  if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, f.bodyA, f.bodyB);
  return f.world->CreateJoint(&d);
}

void FixedJoint2D::SetFrequency(float hz) {
  if (!Accept(*this, "frequency", hz)) return;
  frequency_ = hz;
  Rebuild();
}

void FixedJoint2D::SetDampingRatio(float r) {
  if (!Accept(*this, "dampingRatio", r)) return;
  dampingRatio_ = r;
  Rebuild();
}

}  // namespace engine
