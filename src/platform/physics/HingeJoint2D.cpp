#include "platform/physics/HingeJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(HingeJoint2D)

void HingeJoint2D::Describe(ClassBuilder<HingeJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("useLimits", &HingeJoint2D::useLimits_);
  c.Member("lowerAngle", &HingeJoint2D::lowerAngle_);
  c.Member("upperAngle", &HingeJoint2D::upperAngle_);
  c.Member("useMotor", &HingeJoint2D::useMotor_);
  c.Member("motorSpeed", &HingeJoint2D::motorSpeed_);
  c.Member("maxMotorTorque", &HingeJoint2D::maxMotorTorque_);
  c.Member("autoConfigureAngle", &HingeJoint2D::autoConfigureAngle_);
  c.Member("referenceAngle", &HingeJoint2D::referenceAngle_);
}

static b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

void HingeJoint2D::AutoConfigure(const JointFrame& f) {
  if (autoConfigureAngle_) referenceAngle_ = (f.bodyB->GetAngle() - f.bodyA->GetAngle()) * kRad2Deg;
}

b2Joint* HingeJoint2D::Create(const JointFrame& f) {
  b2RevoluteJointDef d;
  f.Fill(d);
  d.referenceAngle = referenceAngle_ * kDeg2Rad;
  d.enableLimit = useLimits_;
  d.lowerAngle = std::min(lowerAngle_, upperAngle_) * kDeg2Rad;
  d.upperAngle = std::max(lowerAngle_, upperAngle_) * kDeg2Rad;
  d.enableMotor = useMotor_;
  d.motorSpeed = motorSpeed_ * kDeg2Rad;
  d.maxMotorTorque = maxMotorTorque_;
  return f.world->CreateJoint(&d);
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (joint_) Revolute(joint_)->EnableLimit(on);
}

void HingeJoint2D::SetLimits(float lo, float hi) {
  if (!Accept(*this, "lowerAngle", lo) || !Accept(*this, "upperAngle", hi)) return;
  lowerAngle_ = lo;
  upperAngle_ = hi;
  if (joint_) Revolute(joint_)->SetLimits(std::min(lo, hi) * kDeg2Rad, std::max(lo, hi) * kDeg2Rad);
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (joint_) Revolute(joint_)->EnableMotor(on);
}

void HingeJoint2D::SetMotorSpeed(float dps) {
  if (!Accept(*this, "motorSpeed", dps)) return;
  motorSpeed_ = dps;
  if (joint_) {
    Revolute(joint_)->SetMotorSpeed(dps * kDeg2Rad);
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
  }
}

void HingeJoint2D::SetMaxMotorTorque(float t) {
  if (!Accept(*this, "maxMotorTorque", t)) return;
  maxMotorTorque_ = t;
  if (joint_) Revolute(joint_)->SetMaxMotorTorque(t);
}

float HingeJoint2D::jointAngle() const { return joint_ ? Revolute(joint_)->GetJointAngle() * kRad2Deg : 0; }
float HingeJoint2D::jointSpeed() const { return joint_ ? Revolute(joint_)->GetJointSpeed() * kRad2Deg : 0; }
float HingeJoint2D::motorTorque() const {
  return joint_ ? Revolute(joint_)->GetMotorTorque(stepInverse()) : 0;
}

}  // namespace engine
