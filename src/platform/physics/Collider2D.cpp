/*
 * Ties a collider to a Box2D body and keeps its fixtures matched to its members and placement.
 * Enabling it finds a rigidbody or makes a static body, then the subclass's BuildShapes fills a
 * ShapeList, which is checked before fixtures are made from it. Offset and geometry changes go
 * through Rebuild, while trigger and material changes are written to the existing fixtures. A set
 * b2body_ means attached: Attach does nothing when it is set, and Release and Rebuild do nothing
 * when it is null. The ShapeList helpers at the end leave out polygons and edges too small for
 * Box2D.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(Collider2D)

void Collider2D::Describe(ClassBuilder<Collider2D>& c) {
  c.Member("isTrigger", &Collider2D::isTrigger_);
  c.Member("material", &Collider2D::material_);
  c.Member("offset", &Collider2D::offset_);
}

Collider2D::~Collider2D() { Release(); }

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Release(); }

void Collider2D::BuildShapes(ShapeList&, const Affine2&) const {}

void Collider2D::SetIsTrigger(bool on) {
  isTrigger_ = on;
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
  if (body_) body_->UpdateMass();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& m) {
  material_ = m;
  // These setters leave alone the friction and restitution that Box2D has already mixed into
  // existing contacts.
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
}

void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  Rebuild();
}

void Collider2D::Attach() {
  if (b2body_ || !isActiveAndEnabled() || IsBeingDestroyed()) return;
  world_ = &scene().System<PhysicsWorld>();
  body_ = nullptr;
  // The search starts at the collider's own object and goes up. A Rigidbody2D that has no Box2D
  // body yet is passed over, and the search goes on to its parents.
  for (GameObject* o = &gameObject(); o && !body_; o = o->parent()) {
    Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
    if (rb && rb->body_) body_ = rb;
  }
  if (body_) {
    b2body_ = body_->body_;
    ownBody_ = false;
    body_->Attach(*this);
  } else {
    // No good pose yet: the world's origin stands in, and without a pose there is no body.
    if (!SoundPose(*this, transform(), Vec2(), 0)) return;
    // Returning above leaves b2body_ null, so a later Attach can try again.
    const Transform& t = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t.position().xy());
    def.angle = t.rotation() * kDeg2Rad;
    b2body_ = world_->world().CreateBody(&def);
    ownBody_ = true;
    world_->AddStatic(*this);
  }
  syncedVersion_ = transform().version();
  CreateFixtures();
  // Comes after CreateFixtures, so the new fixtures are already on the body when its mass is
  // worked out.
  if (body_) body_->UpdateMass();
}

void Collider2D::Release() {
  if (!b2body_) return;
  if (world_) {
    if (ownBody_) {
      world_->RemoveStatic(*this);
      // DestroyBody frees the fixtures along with the body, so the list is emptied first and they
      // are not destroyed one by one.
      fixtures_.clear();
      world_->world().DestroyBody(b2body_);
    } else {
      DestroyFixtures();
    }
    // Done only when the collider or its object is going away, not when it is merely disabled.
    if (IsBeingDestroyed() || gameObject().IsBeingDestroyed()) world_->ForgetCollider(*this);
  }
  fixtures_.clear();
  b2body_ = nullptr;
  ownBody_ = false;
  if (body_) {
    body_->Detach(*this);
    // A body whose object is being destroyed needs no new mass.
    if (!body_->gameObject().IsBeingDestroyed()) body_->UpdateMass();
  }
  body_ = nullptr;
}

Affine2 Collider2D::PlacementOnBody(b2Body* body) const {
  const b2Transform& xf = body->GetTransform();
  // The body's pose has rotation and position but no scale, so the scale in the world matrix
  // survives the product below and ends up in the shapes. For a body at (3, 0) and a child at (5,
  // 0), both unrotated, the placement moves the shapes by (2, 0).
  Affine2 bodyPose{xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y};
  if (ownBody_ || &transform().gameObject() == (body_ ? &body_->gameObject() : nullptr)) {
    // On its own object the placement is just the scale: the body carries the pose.
    Vec3 s = transform().lossyScale();
    return Affine2{s.x, 0, 0, s.y, 0, 0};
  }
  return bodyPose.Inverse() * transform().WorldMatrix();
}

// The tolerance absorbs rounding: a child carried along by its body gets almost the same placement
// each time, while a shift of 0.01 against the body counts as a change.
bool Collider2D::PlacementChanged() const {
  if (!b2body_) return false;
  Affine2 m = PlacementOnBody(b2body_);
  const float now[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  for (int i = 0; i < 6; ++i)
    if (!(std::fabs(now[i] - placement_[i]) <= 1e-5f)) return true;  // a refused (NaN) one too
  return false;
}

// The shapes for the current members and placement; false (refused, logged) when physics could
// not take them.
bool Collider2D::SoundShapesFor(const Affine2& m, ShapeList& shapes) const {
  // Members and placement are checked before BuildShapes runs, so subclasses work from finite
  // numbers.
  if (!MembersFinite(*this)) return false;
  if (!Finite(m)) return Refuse(*this, "scale", transform().lossyScale().xy());
  BuildShapes(shapes, m);
  if (!SoundShapes(*this, shapes)) return false;
  // Only a dynamic body that turns moves its inertia to its centre (see MassSound); a static or
  // kinematic one is checked when it is made dynamic.
  bool turns = b2body_ && b2body_->GetType() == b2_dynamicBody && !b2body_->IsFixedRotation();
  if (turns && !MassSound(shapes))
    return Refuse(*this, "shape", "(too small for how far it sits from its body, once placed and scaled)");
  return true;
}

void Collider2D::CreateFixtures() {
  Affine2 m = PlacementOnBody(b2body_);
  ShapeList shapes;
  if (SoundShapesFor(m, shapes)) {
    MakeFixtures(m, shapes);
  } else {
    // The refused placement is remembered too, so a finite one does not count as changed until it
    // really moves.
    placement_[0] = m.a, placement_[1] = m.b, placement_[2] = m.c;
    placement_[3] = m.d, placement_[4] = m.tx, placement_[5] = m.ty;
  }
}

// Appends to fixtures_, so the list must be empty on entry; Rebuild destroys the old fixtures
// first.
void Collider2D::MakeFixtures(const Affine2& m, const ShapeList& shapes) {
  placement_[0] = m.a, placement_[1] = m.b, placement_[2] = m.c;
  placement_[3] = m.d, placement_[4] = m.tx, placement_[5] = m.ty;
  b2FixtureDef def;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  // With density 1, a shape's mass as Box2D computes it equals its area.
  def.density = 1;
  def.isSensor = isTrigger_;
  // Leads from a fixture back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  auto add = [&](const b2Shape& s) {
    def.shape = &s;
    // CreateFixture copies the shape, so the list can be a local of the caller.
    fixtures_.push_back(b2body_->CreateFixture(&def));
  };
  for (auto& s : shapes.polygons) add(s);
  for (auto& s : shapes.circles) add(s);
  for (auto& s : shapes.edges) add(s);
}

void Collider2D::DestroyFixtures() {
  for (b2Fixture* f : fixtures_) b2body_->DestroyFixture(f);
  fixtures_.clear();
}

void Collider2D::Rebuild() {
  if (!b2body_) return;
  Affine2 m = PlacementOnBody(b2body_);
  // New shapes are built and checked before the old fixtures go. On refusal placement_ is kept as
  // well, so it still describes the fixtures in place.
  ShapeList shapes;
  if (!SoundShapesFor(m, shapes)) return;  // the shapes it had stay
  DestroyFixtures();
  MakeFixtures(m, shapes);
  if (body_) body_->UpdateMass();
}

void Collider2D::Refilter() {
  for (b2Fixture* f : fixtures_) f->Refilter();
}

Bounds2D Collider2D::bounds() const {
  // Without fixtures the bounds are an empty box at the offset point in the world.
  if (fixtures_.empty()) {
    Vec2 p = transform().TransformPoint(offset_);
    return {p, p};
  }
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB one;
      f->GetShape()->ComputeAABB(&one, b2body_->GetTransform(), i);
      // The first box replaces the zero one; combining with it would stretch the bounds to the
      // world's origin.
      if (first) box = one;
      else box.Combine(one);
      first = false;
    }
  }
  return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

// Box2D edges have no inside, so a collider made of edges alone gives false here.
bool Collider2D::OverlapPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 p) const {
  if (fixtures_.empty() || OverlapPoint(p)) return p;
  // The point becomes a circle of radius zero, so Box2D's shape distance query can measure from it
  // to each fixture.
  b2CircleShape dot;
  dot.m_radius = 0;
  b2DistanceProxy pointProxy;
  pointProxy.Set(&dot, 0);
  b2Transform at;
  at.Set(ToB2(p), 0);
  float best = INFINITY;
  Vec2 result = p;
  for (b2Fixture* f : fixtures_) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2DistanceInput in;
      in.proxyA.Set(f->GetShape(), i);
      in.proxyB = pointProxy;
      in.transformA = b2body_->GetTransform();
      in.transformB = at;
      // Counts the shapes' radii, so the result lies on the rounded surface and not on the core
      // inside it.
      in.useRadii = true;
      b2SimplexCache cache;
      // An empty cache makes b2Distance start afresh; the count must be set because it is read as
      // input.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      if (out.distance < best) {
        best = out.distance;
        result = FromB2(out.pointA);
      }
    }
  }
  return result;
}

// Shape list helpers.
bool ShapeList::AddPolygon(const Vec2* pts, int count, float radius) {
  // The upper limit also keeps the writes to v in bounds.
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  for (int i = 0; i < count; ++i)
    if (!Finite(pts[i])) return false;  // Box2D's hull asserts on them
  b2Vec2 v[b2_maxPolygonVertices];
  int n = 0;
  // Points closer than half a slop are merged, as Box2D's hull does itself. Doing it here shows
  // too few points before Set, which asserts on them.
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < count; ++i) {
    b2Vec2 p = ToB2(pts[i]);
    bool unique = true;
    for (int j = 0; j < n; ++j)
      if (b2DistanceSquared(p, v[j]) < weld * weld) unique = false;
    if (unique) v[n++] = p;
  }
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  // The cross products add up to twice the signed area, 2 for a unit square, hence the half. The
  // absolute value accepts both windings, so mirrored shapes pass, and the negated comparison also
  // rejects NaN.
  if (n < 3 || !(std::fabs(area) * 0.5f >= b2_linearSlop * b2_linearSlop) || !Finite(area)) return false;
  b2PolygonShape shape;
  shape.Set(v, n);
  if (shape.m_count < 3) return false;
  // With no radius given, the polygon keeps Box2D's default skin.
  if (radius > 0) shape.m_radius = radius;
  polygons.push_back(shape);
  return true;
}

void ShapeList::AddCircle(Vec2 center, float radius) {
  b2CircleShape c;
  c.m_p = ToB2(center);
  // A zero or negative radius is raised to the slop, so a circle is added in any case.
  c.m_radius = std::max(radius, b2_linearSlop);
  circles.push_back(c);
}

void ShapeList::AddEdge(Vec2 a, Vec2 b, float radius) {
  // Ends closer than the slop add nothing, and the caller is not told.
  if ((a - b).SqrLength() < b2_linearSlop * b2_linearSlop) return;
  b2EdgeShape e;
  e.SetTwoSided(ToB2(a), ToB2(b));
  if (radius > 0) e.m_radius = radius;
  edges.push_back(e);
}

}  // namespace engine
