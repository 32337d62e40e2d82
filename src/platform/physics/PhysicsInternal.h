#pragma once
// Box2D glue shared by the physics sources only; never included outside this folder.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/Math.h"
#include "platform/Transform.h"

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
inline Rigidbody2D* BodyOf(const b2Body* b) { return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer); }
inline Joint2D* JointOf(const b2Joint* j) { return reinterpret_cast<Joint2D*>(const_cast<b2Joint*>(j)->GetUserData().pointer); }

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

}  // namespace engine
