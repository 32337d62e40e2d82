/*
 * Builds a Box2D friction joint and keeps its two limits adjustable. The members are the source
 * for each build, and the setters also pass a new limit to a live joint, so no rebuild is needed.
 */
#include "platform/physics/FrictionJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(FrictionJoint2D)

void FrictionJoint2D::Describe(ClassBuilder<FrictionJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("maxForce", &FrictionJoint2D::maxForce_);
  c.Member("maxTorque", &FrictionJoint2D::maxTorque_);
}

// The downcast holds because joint_ comes from Create below.
static b2FrictionJoint* Friction(b2Joint* j) { return static_cast<b2FrictionJoint*>(j); }

void FrictionJoint2D::AutoConfigure(const JointFrame&) {}

b2Joint* FrictionJoint2D::Create(const JointFrame& f) {
  b2FrictionJointDef d;
  f.Fill(d);
  d.maxForce = maxForce_;
  d.maxTorque = maxTorque_;
  return f.world->CreateJoint(&d);
}

void FrictionJoint2D::SetMaxForce(float v) {
  if (!(Finite(v) && v >= 0)) return void(Refuse(*this, "maxForce", v));  // Box2D asserts on both
  maxForce_ = v;
  if (joint_) Friction(joint_)->SetMaxForce(v);
}

void FrictionJoint2D::SetMaxTorque(float v) {
  // Refused before storing, so a later build cannot pick it up.
  if (!(Finite(v) && v >= 0)) return void(Refuse(*this, "maxTorque", v));
  maxTorque_ = v;
  if (joint_) Friction(joint_)->SetMaxTorque(v);
}

}  // namespace engine
