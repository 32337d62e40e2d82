#pragma once
// Base of the joints. A joint sits on an object with a Rigidbody2D and holds it to connectedBody,
// or to the world when that is empty. anchor is in this object's local space, connectedAnchor in
// the connected object's (world space when connected to the world). Angles are this body's
// relative to the connected one, in degrees. A joint whose reaction exceeds breakForce or
// breakTorque after a step hands a JointBroken event to its object's components that take it
// (see PhysicsEvents.h) and is destroyed.
#include "platform/ComponentClass.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct JointFrame;

class Joint2D : public Component {
  SANDBOX_COMPONENT(Joint2D)
 public:
  ~Joint2D() override;

  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  float breakForce() const { return breakForce_.value; }
  void SetBreakForce(float f) { breakForce_.value = f; }
  float breakTorque() const { return breakTorque_.value; }
  void SetBreakTorque(float t) { breakTorque_.value = t; }
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }

  // Reaction on this body over the last step.
  Vec2 reactionForce() const;
  float reactionTorque() const;
  bool isBuilt() const { return joint_ != nullptr; }
  bool broken() const { return broken_; }
  b2Joint* joint() const { return joint_; }

  // Destroys and recreates the physics joint from the members.
  void Rebuild();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Makes the physics joint. bodyA is the connected body (or the world's ground), bodyB ours.
  virtual b2Joint* Create(const JointFrame& frame);
  // Fills members set to configure themselves from the frame the joint is first built in.
  virtual void AutoConfigure(const JointFrame&) {}
  float stepInverse() const;  // 1 / the last step's length, for reactions
  b2Joint* joint_ = nullptr;

 private:
  friend class PhysicsWorld;
  bool TryBuild();
  void Break();
  void DestroyJoint();

  Handle<Rigidbody2D> connectedBody_;
  BreakLimit breakForce_;
  BreakLimit breakTorque_;
  bool enableCollision_ = false;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;

  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = static_cast<size_t>(-1);
  bool broken_ = false;
  bool configured_ = false;  // automatic anchors and angles are taken once
  bool refused_ = false;     // physics could not take its values (logged once)
};

}  // namespace engine
