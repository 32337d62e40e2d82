/*
 * Builds a Box2D wheel joint with the body roles swapped, so the connected body spins and this one
 * carries the suspension. Suspension changes rebuild the joint, since the spring and axis are
 * computed in Create; motor changes go onto the live joint. Angles and speeds are degrees here and
 * radians in Box2D.
 */
#include "platform/physics/WheelJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(WheelJoint2D)

void WheelJoint2D::Describe(ClassBuilder<WheelJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("suspensionFrequency", &WheelJoint2D::frequency_);
  c.Member("suspensionDampingRatio", &WheelJoint2D::dampingRatio_);
  c.Member("suspensionAngle", &WheelJoint2D::suspensionAngle_);
  c.Member("useMotor", &WheelJoint2D::motor_, &JointMotor::use);
  c.Member("motorSpeed", &WheelJoint2D::motor_, &JointMotor::speed);
  c.Member("maxMotorTorque", &WheelJoint2D::motor_, &JointMotor::maxPush);
}

static b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }

// Nothing is derived from the bodies' pose here.
void WheelJoint2D::AutoConfigure(const JointFrame&) {}

// The chassis (this body) is Box2D's body A and the wheel body B, so the suspension axis rides
// on the chassis.
b2Joint* WheelJoint2D::Create(const JointFrame& f) {
  b2WheelJointDef d;
  d.bodyA = f.bodyB;
  d.bodyB = f.bodyA;
  // Each anchor follows its own body through the swap: worldAnchor belongs to this body, now A.
  d.localAnchorA = f.bodyB->GetLocalPoint(ToB2(f.worldAnchor));
  d.localAnchorB = f.bodyA->GetLocalPoint(ToB2(f.worldConnectedAnchor));
  // The angle is taken in world space as the chassis stands now: 90 on a chassis tilted 30 degrees
  // is stored as 60 in its own frame.
  d.localAxisA = f.bodyB->GetLocalVector(ToB2(Vec2(1, 0).Rotated(suspensionAngle_)));
  d.collideConnected = f.collideConnected;
  FillMotor(d, motor_, kDeg2Rad);
  // Stiffness depends on both masses, so the bodies must be set first. Two bodies of mass 1 at 2
  // Hz give about 79. At zero frequency the definition keeps its zero stiffness and there is no
  // spring.
  if (frequency_ > 0) b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
  return f.world->CreateJoint(&d);
}

void WheelJoint2D::SetSuspension(float hz, float ratio, float angle) {
  // All three are checked before one is stored, so a refusal changes nothing and success rebuilds
  // once.
  if (!Accept(*this, "frequency", hz) || !Accept(*this, "dampingRatio", ratio) ||
      !Accept(*this, "suspensionAngle", angle))
    return;
  frequency_ = hz;
  dampingRatio_ = ratio;
  suspensionAngle_ = angle;
  Rebuild();
}

void WheelJoint2D::SetUseMotor(bool on) {
  motor_.use = on;
  ApplyMotor<b2WheelJoint>(joint_, motor_, kDeg2Rad);
}

void WheelJoint2D::SetMotorSpeed(float dps) {
  if (!Accept(*this, "motorSpeed", dps)) return;
  motor_.speed = dps;
  ApplyMotor<b2WheelJoint>(joint_, motor_, kDeg2Rad);
  WakeBodies(joint_);
}

void WheelJoint2D::SetMaxMotorTorque(float t) {
  if (!Accept(*this, "maxMotorTorque", t)) return;
  motor_.maxPush = t;
  ApplyMotor<b2WheelJoint>(joint_, motor_, kDeg2Rad);
}

float WheelJoint2D::jointTranslation() const { return joint_ ? Wheel(joint_)->GetJointTranslation() : 0; }
// Box2D reports radians per second, so pi comes back as 180.
float WheelJoint2D::jointSpeed() const { return joint_ ? Wheel(joint_)->GetJointAngularSpeed() * kRad2Deg : 0; }

}  // namespace engine
