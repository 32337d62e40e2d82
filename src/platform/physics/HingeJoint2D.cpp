/*
 * Builds a Box2D revolute joint from limits and motor settings held in degrees, converting to
 * radians on the way in and back to degrees on the way out. Setters store the value first and then
 * update the live joint in place, so a change works with or without a joint and does not rebuild
 * it.
 */
#include "platform/physics/HingeJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(HingeJoint2D)

void HingeJoint2D::Describe(ClassBuilder<HingeJoint2D>& c) {
  c.Base<Joint2D>();
  // The limit and motor structs are exposed as flat members; maxMotorTorque is motor_.maxPush.
  c.Member("useLimits", &HingeJoint2D::limits_, &JointLimits::use);
  c.Member("lowerAngle", &HingeJoint2D::limits_, &JointLimits::lower);
  c.Member("upperAngle", &HingeJoint2D::limits_, &JointLimits::upper);
  c.Member("useMotor", &HingeJoint2D::motor_, &JointMotor::use);
  c.Member("motorSpeed", &HingeJoint2D::motor_, &JointMotor::speed);
  c.Member("maxMotorTorque", &HingeJoint2D::motor_, &JointMotor::maxPush);
  c.Member("autoConfigureAngle", &HingeJoint2D::autoConfigureAngle_);
  c.Member("referenceAngle", &HingeJoint2D::referenceAngle_);
}

static b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

void HingeJoint2D::AutoConfigure(const JointFrame& f) {
  // Our angle relative to the connected body: 90 against 30 degrees stores 60, and that pose then
  // reads as joint angle 0.
  if (autoConfigureAngle_) referenceAngle_ = (f.bodyB->GetAngle() - f.bodyA->GetAngle()) * kRad2Deg;
}

b2Joint* HingeJoint2D::Create(const JointFrame& f) {
  b2RevoluteJointDef d;
  f.Fill(d);
  d.referenceAngle = referenceAngle_ * kDeg2Rad;
  FillLimits(d, limits_, kDeg2Rad);
  FillMotor(d, motor_, kDeg2Rad);
  return f.world->CreateJoint(&d);
}

void HingeJoint2D::SetUseLimits(bool on) {
  limits_.use = on;
  ApplyLimits<b2RevoluteJoint>(joint_, limits_, kDeg2Rad);
}

void HingeJoint2D::SetLimits(float lo, float hi) {
  // Both values must pass before either is stored, so a refusal leaves the old pair intact.
  if (!Accept(*this, "lowerAngle", lo) || !Accept(*this, "upperAngle", hi)) return;
  limits_.lower = lo;
  limits_.upper = hi;
  ApplyLimits<b2RevoluteJoint>(joint_, limits_, kDeg2Rad);
}

void HingeJoint2D::SetUseMotor(bool on) {
  motor_.use = on;
  ApplyMotor<b2RevoluteJoint>(joint_, motor_, kDeg2Rad);
}

// Limbs set their motors every step: these two touch only what they change.
void HingeJoint2D::SetMotorSpeed(float dps) {
  if (!Accept(*this, "motorSpeed", dps)) return;
  motor_.speed = dps;
  // Without a joint the stored speed waits for Create.
  if (!joint_) return;
  // A new speed wakes both bodies in Box2D; the same speed wakes them too, here.
  b2RevoluteJoint* hinge = Revolute(joint_);
  const float speed = dps * kDeg2Rad;
  // Compared in radians, the unit Box2D holds, so repeating the same speed takes the wake branch.
  if (speed != hinge->GetMotorSpeed())
    hinge->SetMotorSpeed(speed);
  else
    WakeBodies(joint_);
}

void HingeJoint2D::SetMaxMotorTorque(float t) {
  if (!Accept(*this, "maxMotorTorque", t)) return;
  motor_.maxPush = t;
  if (joint_) Revolute(joint_)->SetMaxMotorTorque(t);
}

float HingeJoint2D::jointAngle() const { return joint_ ? Revolute(joint_)->GetJointAngle() * kRad2Deg : 0; }
float HingeJoint2D::jointSpeed() const { return joint_ ? Revolute(joint_)->GetJointSpeed() * kRad2Deg : 0; }
// Box2D keeps the motor's impulse over the step; multiplying by the inverse step length gives
// torque, so 0.1 at 50 steps a second reads 5.
float HingeJoint2D::motorTorque() const {
  return joint_ ? Revolute(joint_)->GetMotorTorque(stepInverse()) : 0;
}

}  // namespace engine
