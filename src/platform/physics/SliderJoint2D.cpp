/*
 * Builds a Box2D prismatic joint from the stored settings and passes later changes on to it.
 * Limits and motor values are applied to the live joint, while a new angle goes through Rebuild,
 * because the slide axis is worked out only in Create. Setters store the value first, so a joint
 * created later starts from the same settings.
 */
#include "platform/physics/SliderJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(SliderJoint2D)

void SliderJoint2D::Describe(ClassBuilder<SliderJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("angle", &SliderJoint2D::angle_);
  c.Member("useLimits", &SliderJoint2D::limits_, &JointLimits::use);
  c.Member("lowerTranslation", &SliderJoint2D::limits_, &JointLimits::lower);
  c.Member("upperTranslation", &SliderJoint2D::limits_, &JointLimits::upper);
  c.Member("useMotor", &SliderJoint2D::motor_, &JointMotor::use);
  c.Member("motorSpeed", &SliderJoint2D::motor_, &JointMotor::speed);
  c.Member("maxMotorForce", &SliderJoint2D::motor_, &JointMotor::maxPush);
  c.Member("autoConfigureAngle", &SliderJoint2D::autoConfigureAngle_);
  c.Member("referenceAngle", &SliderJoint2D::referenceAngle_);
}

static b2PrismaticJoint* Prismatic(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }

// Holds the bodies at their present relative rotation: this body at 50 degrees and the connected
// one at 20 give 30. Create reads the result, so this has to run before it.
void SliderJoint2D::AutoConfigure(const JointFrame& f) {
  if (autoConfigureAngle_) referenceAngle_ = (f.bodyB->GetAngle() - f.bodyA->GetAngle()) * kRad2Deg;
}

b2Joint* SliderJoint2D::Create(const JointFrame& f) {
  b2PrismaticJointDef d;
  f.Fill(d);
  // The angle is relative to this body, but Box2D keeps the axis on body A, so it passes through
  // world space. With this body turned 30 degrees, the other 10 and angle_ 0, the local axis
  // points at 20 degrees.
  b2Vec2 axis = f.bodyB->GetWorldVector(ToB2(Vec2(1, 0).Rotated(angle_)));
  d.localAxisA = f.bodyA->GetLocalVector(axis);
  d.referenceAngle = referenceAngle_ * kDeg2Rad;
  FillLimits(d, limits_, 1);
  FillMotor(d, motor_, 1);
  return f.world->CreateJoint(&d);
}

void SliderJoint2D::SetAngle(float degrees) {
  if (!Accept(*this, "angle", degrees)) return;
  angle_ = degrees;
  Rebuild();
}

void SliderJoint2D::SetUseLimits(bool on) {
  limits_.use = on;
  ApplyLimits<b2PrismaticJoint>(joint_, limits_, 1);
}

void SliderJoint2D::SetLimits(float lo, float hi) {
  // Both ends are checked before either is stored, so a refused value leaves the old pair whole.
  if (!Accept(*this, "lowerTranslation", lo) || !Accept(*this, "upperTranslation", hi)) return;
  limits_.lower = lo;
  limits_.upper = hi;
  ApplyLimits<b2PrismaticJoint>(joint_, limits_, 1);
}

void SliderJoint2D::SetUseMotor(bool on) {
  motor_.use = on;
  ApplyMotor<b2PrismaticJoint>(joint_, motor_, 1);
}

void SliderJoint2D::SetMotorSpeed(float s) {
  if (!Accept(*this, "motorSpeed", s)) return;
  motor_.speed = s;
  ApplyMotor<b2PrismaticJoint>(joint_, motor_, 1);
  // Box2D does not solve joints between sleeping bodies, so they are woken to respond to the new
  // speed.
  WakeBodies(joint_);
}

void SliderJoint2D::SetMaxMotorForce(float f) {
  if (!Accept(*this, "maxMotorForce", f)) return;
  motor_.maxPush = f;
  ApplyMotor<b2PrismaticJoint>(joint_, motor_, 1);
}

float SliderJoint2D::jointTranslation() const { return joint_ ? Prismatic(joint_)->GetJointTranslation() : 0; }
float SliderJoint2D::jointSpeed() const { return joint_ ? Prismatic(joint_)->GetJointSpeed() : 0; }

}  // namespace engine
