#include "platform/physics/SliderJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(SliderJoint2D)

void SliderJoint2D::Describe(ClassBuilder<SliderJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("angle", &SliderJoint2D::angle_);
  c.Member("useLimits", &SliderJoint2D::useLimits_);
  c.Member("lowerTranslation", &SliderJoint2D::lowerTranslation_);
  c.Member("upperTranslation", &SliderJoint2D::upperTranslation_);
  c.Member("useMotor", &SliderJoint2D::useMotor_);
  c.Member("motorSpeed", &SliderJoint2D::motorSpeed_);
  c.Member("maxMotorForce", &SliderJoint2D::maxMotorForce_);
  c.Member("autoConfigureAngle", &SliderJoint2D::autoConfigureAngle_);
  c.Member("referenceAngle", &SliderJoint2D::referenceAngle_);
}

static b2PrismaticJoint* Prismatic(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }

void SliderJoint2D::AutoConfigure(const JointFrame& f) {
  if (autoConfigureAngle_) referenceAngle_ = (f.bodyB->GetAngle() - f.bodyA->GetAngle()) * kRad2Deg;
}

b2Joint* SliderJoint2D::Create(const JointFrame& f) {
  b2PrismaticJointDef d;
  f.Fill(d);
  b2Vec2 axis = f.bodyB->GetWorldVector(ToB2(Vec2(1, 0).Rotated(angle_)));
  d.localAxisA = f.bodyA->GetLocalVector(axis);
  d.referenceAngle = referenceAngle_ * kDeg2Rad;
  d.enableLimit = useLimits_;
  d.lowerTranslation = std::min(lowerTranslation_, upperTranslation_);
  d.upperTranslation = std::max(lowerTranslation_, upperTranslation_);
  d.enableMotor = useMotor_;
  d.motorSpeed = motorSpeed_;
  d.maxMotorForce = maxMotorForce_;
  return f.world->CreateJoint(&d);
}

void SliderJoint2D::SetAngle(float degrees) {
  if (!Accept(*this, "angle", degrees)) return;
  angle_ = degrees;
  Rebuild();
}

void SliderJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (joint_) Prismatic(joint_)->EnableLimit(on);
}

void SliderJoint2D::SetLimits(float lo, float hi) {
  if (!Accept(*this, "lowerTranslation", lo) || !Accept(*this, "upperTranslation", hi)) return;
  lowerTranslation_ = lo;
  upperTranslation_ = hi;
  if (joint_) Prismatic(joint_)->SetLimits(std::min(lo, hi), std::max(lo, hi));
}

void SliderJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (joint_) Prismatic(joint_)->EnableMotor(on);
}

void SliderJoint2D::SetMotorSpeed(float s) {
  if (!Accept(*this, "motorSpeed", s)) return;
  motorSpeed_ = s;
  if (joint_) Prismatic(joint_)->SetMotorSpeed(s);
}

void SliderJoint2D::SetMaxMotorForce(float f) {
  if (!Accept(*this, "maxMotorForce", f)) return;
  maxMotorForce_ = f;
  if (joint_) Prismatic(joint_)->SetMaxMotorForce(f);
}

float SliderJoint2D::jointTranslation() const { return joint_ ? Prismatic(joint_)->GetJointTranslation() : 0; }
float SliderJoint2D::jointSpeed() const { return joint_ ? Prismatic(joint_)->GetJointSpeed() : 0; }

}  // namespace engine
