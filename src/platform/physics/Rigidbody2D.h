#pragma once
// A simulated body. Colliders on this object and on children without a body of their own attach
// to it. Mass is set here, never derived from collider area; inertia follows the mass, scaled
// from the shapes' own inertia. Public angles are degrees, angular speeds degrees per second.
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;

class Rigidbody2D : public Component {
  SANDBOX_COMPONENT(Rigidbody2D)
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  float mass() const { return mass_; }
  void SetMass(float mass);
  float inertia() const;  // about the centre of mass
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

  // Centre of mass: from the shapes unless set (local to the body's transform, unscaled).
  Vec2 centerOfMass() const;
  void SetCenterOfMass(Vec2 local);
  void ResetCenterOfMass();
  Vec2 worldCenterOfMass() const;

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // The velocity at the end of the last frame, after all of its updates; a static body keeps
  // what it had before it became static (zero before the first frame).
  Vec2 frameVelocity() const { return frameVelocity_; }
  Vec2 GetPointVelocity(Vec2 worldPoint) const;
  Vec2 GetRelativePointVelocity(Vec2 localPoint) const;

  Vec2 position() const;   // the body's pose as physics has it
  float rotation() const;  // degrees
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void Sleep();
  void WakeUp();

  // The pose to draw: between the last two steps when interpolating, else the current one.
  Vec2 interpolatedPosition() const;
  float interpolatedRotation() const;

  Vec2 GetPoint(Vec2 worldPoint) const;        // world -> body local (unscaled)
  Vec2 GetRelativePoint(Vec2 localPoint) const;  // body local -> world

  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  // Pushes member values written through the member lists onto the live body.
  void ApplyMembers();

  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;
  void CreateBody();
  void DestroyBody();
  void UpdateMass();
  void PullTransform();  // before a step: a transform moved by code teleports the body
  // After a step: the pose goes back to the transform. Clears staysSynced when the write may
  // have moved another transform physics keeps (one below this object), or the transform had
  // been changed since this body last matched it.
  void PushTransform(bool& staysSynced);
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  struct GoodMembers;
  void KeepMembersSound(const GoodMembers& good);
  bool PushIsSound(const char* what, Vec2 force, ForceMode2D mode) const;
  bool TurnIsSound(const char* what, float torque, ForceMode2D mode) const;

  // What the steps read of every body, side by side in one cache line (the Box2D body, the
  // transform it syncs with, the body type, the sync), so the world's passes over all bodies
  // never read the component's first line.
  b2Body* body_ = nullptr;
  Transform* syncTransform_ = nullptr;  // our object's, set with the body
  float mass_ = 1;
  // Transform sync: the version and pose physics last wrote or read.
  uint32_t syncedVersion_ = 0;
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  float z_ = 0;
  Vec2 previousPosition_;
  float previousRotation_ = 0;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool hasChildColliders_ = false;
  Vec2 frameVelocity_;
  // The parent's placement the write-back last used (see Transform::SetPositionAndRotation).
  ParentFrame parentFrame_;
  uint64_t movingRound_ = 0;  // the world's round in which it was last listed as moving

  bool simulated_ = true;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool autoCenterOfMass_ = true;
  Vec2 centerOfMass_;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  bool startAwake_ = true;

  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;
  std::vector<Collider2D*> colliders_;
};

}  // namespace engine
