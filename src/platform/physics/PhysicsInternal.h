#pragma once
// Box2D glue shared by the physics sources only; never included outside this folder.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

class Component;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
inline Rigidbody2D* BodyOf(const b2Body* b) { return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer); }
inline Joint2D* JointOf(const b2Joint* j) { return reinterpret_cast<Joint2D*>(const_cast<b2Joint*>(j)->GetUserData().pointer); }

// Box2D checks what it is handed with asserts, which abort the game, and works in floats: a number
// finite as a double (from a file, a script, a sum) can be infinite here. Everything we hand it is
// checked first; a refused value is logged naming the object, which keeps its last good state.
inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(const Affine2& m) {
  return Finite(Vec2(m.a, m.b)) && Finite(Vec2(m.c, m.d)) && Finite(Vec2(m.tx, m.ty));
}
// Logs "<object path> (<class>): refused <what> <shown>" and returns false.
bool Refuse(const Component& who, std::string_view what, std::string_view shown);
bool Refuse(const Component& who, std::string_view what, float v);
bool Refuse(const Component& who, std::string_view what, Vec2 v);
// True when finite, else refused (logged).
inline bool Accept(const Component& who, std::string_view what, float v) {
  return Finite(v) || Refuse(who, what, v);
}
inline bool Accept(const Component& who, std::string_view what, Vec2 v) {
  return Finite(v) || Refuse(who, what, v);
}
// Every number among the component's members (through its member list) finite as a float; the
// first that is not is refused by name. For the components whose members go to Box2D whole.
bool MembersFinite(const Component& who, bool log = true);
// A pose not finite as a float is refused and the transform set back to the good one given (its
// finite parts kept). Returns whether the pose is good now (it cannot be under a broken parent).
bool SoundPose(const Component& who, Transform& t, Vec2 goodPosition, float goodRotation);
struct ShapeList;
// Every built shape finite (a finite size times a finite scale can still overflow).
bool SoundShapes(const Component& who, const ShapeList& shapes);
// A body that turns moves its mass's inertia to its centre of mass by a subtraction in floats: a
// shape that is tiny for how far it sits from the body's origin (a 1 cm box 17 m out) leaves
// nothing after it, and Box2D aborts. Shapes that keep a fair share of their inertia about their
// own centre are sound on a body that turns, alone and in any mix (a mix keeps at least the least
// share of its shapes), whatever the rounding of the sums. Edges have no mass and always pass.
bool MassSound(const b2Shape& shape);
bool MassSound(const ShapeList& shapes);
// Whether the body's shapes may turn with it: refused (logged) when one is not mass-sound.
bool TurningSound(const Component& who, const b2Body& body);
// Queries have no object to name; their refusals are logged a few times, then counted quietly.
bool RefuseQuery(std::string_view what, Vec2 a, Vec2 b);

// The shapes one collider is made of, in its body's frame.
struct ShapeList {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  std::vector<b2EdgeShape> edges;
  // Convex, at most the polygon limit, either winding. Returns false (adding nothing) when the
  // piece is too small to be a valid physics polygon.
  bool AddPolygon(const Vec2* points, int count, float radius = 0);
  void AddCircle(Vec2 center, float radius);
  void AddEdge(Vec2 a, Vec2 b, float radius = 0);
};

// Scale of each axis of a placement and whether it mirrors.
inline float ScaleX(const Affine2& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
inline float ScaleY(const Affine2& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

// Where a joint is built: bodyA is the connected body (or the ground), bodyB the joint's own.
struct JointFrame {
  b2World* world = nullptr;
  b2Body* bodyA = nullptr;
  b2Body* bodyB = nullptr;
  Vec2 worldAnchor;           // on bodyB
  Vec2 worldConnectedAnchor;  // on bodyA
  bool collideConnected = false;

  // The part every anchored joint definition shares: the two bodies, their local anchors and
  // whether they still collide.
  template <class Def>
  void Fill(Def& d) const {
    d.bodyA = bodyA;
    d.bodyB = bodyB;
    d.localAnchorA = bodyA->GetLocalPoint(ToB2(worldConnectedAnchor));
    d.localAnchorB = bodyB->GetLocalPoint(ToB2(worldAnchor));
    d.collideConnected = collideConnected;
  }
};

// Motors and limits: Box2D's revolute, prismatic and wheel joints take them alike, but for the
// names of the push (torque or force) and of the limits (angles or translations). `unit` turns
// the joint's own units into Box2D's (degrees to radians for the turning ones).
template <class Def>
void FillMotor(Def& d, const JointMotor& m, float unit) {
  d.enableMotor = m.use;
  d.motorSpeed = m.speed * unit;
  if constexpr (requires { d.maxMotorForce; })
    d.maxMotorForce = m.maxPush;
  else
    d.maxMotorTorque = m.maxPush;
}

template <class Def>
void FillLimits(Def& d, const JointLimits& l, float unit) {
  d.enableLimit = l.use;
  float lo = std::min(l.lower, l.upper) * unit, hi = std::max(l.lower, l.upper) * unit;
  if constexpr (requires { d.lowerAngle; }) {
    d.lowerAngle = lo;
    d.upperAngle = hi;
  } else {
    d.lowerTranslation = lo;
    d.upperTranslation = hi;
  }
}

// Brings a built joint (null: not built, nothing to do) in line with the settings. Box2D leaves
// what has not changed alone and wakes the bodies for what has.
template <class J>
void ApplyMotor(b2Joint* joint, const JointMotor& m, float unit) {
  if (!joint) return;
  J* j = static_cast<J*>(joint);
  j->EnableMotor(m.use);
  j->SetMotorSpeed(m.speed * unit);
  if constexpr (requires { j->SetMaxMotorForce(m.maxPush); })
    j->SetMaxMotorForce(m.maxPush);
  else
    j->SetMaxMotorTorque(m.maxPush);
}

template <class J>
void ApplyLimits(b2Joint* joint, const JointLimits& l, float unit) {
  if (!joint) return;
  J* j = static_cast<J*>(joint);
  j->EnableLimit(l.use);
  j->SetLimits(std::min(l.lower, l.upper) * unit, std::max(l.lower, l.upper) * unit);
}

// A new motor speed wakes both bodies even when it equals the old, so a resting machine starts.
inline void WakeBodies(b2Joint* joint) {
  if (!joint) return;
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
}

}  // namespace engine
