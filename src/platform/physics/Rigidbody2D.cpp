/*
 * Ties a component to one Box2D body, made on enable and destroyed on disable, with the settings
 * kept in members that outlast it. Setters store the member and pass it on when there is a body;
 * getters for pose and motion read the body first. Around a step, PullTransform carries moves made
 * by code into the body and PushTransform writes the simulated pose back. Both note the
 * transform's version and pose, so a write by one is not taken by the other for a new move.
 * Changes to type, mass or rotation lock end in UpdateMass, which puts the component's own mass
 * back.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(Rigidbody2D)

void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& c) {
  // What the body itself holds is read from it and written to it, so a scenario's "set" or a
  // loaded contraption moves the live body. Before there is a body (a template being read) the
  // value is only kept: making the body checks it.
#define SANDBOX_BODY_MEMBER(Type, name, field, getter, setter) \
  c.Property<Type>(                                            \
      name, [](const Rigidbody2D& b) { return b.getter(); },   \
      [](Rigidbody2D& b, Type v) {                             \
        if (b.body_)                                           \
          b.setter(v);                                         \
        else                                                   \
          b.field = v;                                         \
      })
  SANDBOX_BODY_MEMBER(RigidbodyType2D, "bodyType", bodyType_, bodyType, SetBodyType);
  SANDBOX_BODY_MEMBER(bool, "simulated", simulated_, simulated, SetSimulated);
  SANDBOX_BODY_MEMBER(float, "mass", mass_, mass, SetMass);
  SANDBOX_BODY_MEMBER(float, "gravityScale", gravityScale_, gravityScale, SetGravityScale);
  SANDBOX_BODY_MEMBER(float, "drag", drag_, drag, SetDrag);
  SANDBOX_BODY_MEMBER(float, "angularDrag", angularDrag_, angularDrag, SetAngularDrag);
  SANDBOX_BODY_MEMBER(bool, "freezeRotation", freezeRotation_, freezeRotation, SetFreezeRotation);
  // Bound to the field rather than a setter; ApplyMembers ends in UpdateMass, which carries it to
  // a live body.
  c.Member("autoCenterOfMass", &Rigidbody2D::autoCenterOfMass_);
  c.Member("centerOfMass", &Rigidbody2D::centerOfMass_);
  SANDBOX_BODY_MEMBER(CollisionDetectionMode2D, "collisionDetection", detection_, collisionDetectionMode,
                      SetCollisionDetectionMode);
  c.Member("interpolation", &Rigidbody2D::interpolation_);
  SANDBOX_BODY_MEMBER(Vec2, "velocity", velocity_, velocity, SetVelocity);
  SANDBOX_BODY_MEMBER(float, "angularVelocity", angularVelocity_, angularVelocity, SetAngularVelocity);
#undef SANDBOX_BODY_MEMBER
  c.Member("startAwake", &Rigidbody2D::startAwake_);
}

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

static b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

void Rigidbody2D::OnEnable() { CreateBody(); }

void Rigidbody2D::OnDisable() {
  // Keep the motion so a re-enabled body carries on.
  if (body_) {
    // Read before DestroyBody, since the motion goes with the body. CreateBody starts the next
    // body from these two members.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
  }
  DestroyBody();
}

// Members that go to Box2D whole, before a body is made of them or they are pushed onto it: a
// bad one goes back to the good value given (the body's, or the default for a new body).
struct Rigidbody2D::GoodMembers {  // the defaults, unless told otherwise
  float mass = 1, gravityScale = 1, drag = 0, angularDrag = 0.05f;
  Vec2 centerOfMass, velocity;
  float angularVelocity = 0;
};

// A bad value goes to Refuse and is then replaced, so callers can hand the members to Box2D. With
// a good drag of 0, a drag of -2 becomes 0. A mass of -2 is finite and passes here; UpdateMass
// raises it to its floor.
void Rigidbody2D::KeepMembersSound(const GoodMembers& good) {
  auto keep = [&](const char* what, float& v, float ok, bool nonNegative = false) {
    if (Finite(v) && (!nonNegative || v >= 0)) return;
    Refuse(*this, what, v);
    v = ok;
  };
  auto keep2 = [&](const char* what, Vec2& v, Vec2 ok) {
    if (!Accept(*this, what, v)) v = ok;
  };
  keep("mass", mass_, good.mass);
  keep("gravityScale", gravityScale_, good.gravityScale);
  keep("drag", drag_, good.drag, true);  // Box2D asserts on negative damping
  keep("angularDrag", angularDrag_, good.angularDrag, true);
  keep2("centerOfMass", centerOfMass_, good.centerOfMass);
  keep2("velocity", velocity_, good.velocity);
  keep("angularVelocity", angularVelocity_, good.angularVelocity);
}

// Does nothing when there is a body already. The order matters: members and pose are checked
// before Box2D sees them, colliders move over before the mass is worked out from their fixtures,
// and waiting joints are built last, on a body that is complete.
void Rigidbody2D::CreateBody() {
  if (body_) return;
  world_ = &scene().System<PhysicsWorld>();
  syncTransform_ = &transform();
  // A new body has no good state of its own yet: the defaults stand in, at the world's origin.
  KeepMembersSound(GoodMembers());
  if (!SoundPose(*this, *syncTransform_, Vec2(), 0)) return;  // no body until it has a pose
  const Transform& t = *syncTransform_;
  Vec3 p = t.position();
  b2BodyDef def;
  def.type = ToB2Type(bodyType_);
  def.position = ToB2(p.xy());
  def.angle = t.rotation() * kDeg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
  def.fixedRotation = freezeRotation_;
  def.enabled = simulated_;
  def.awake = startAwake_;
  // Box2D keeps this pointer with the body, so code holding a b2Body can get back to the
  // component.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world().CreateBody(&def);
  // With version and pose noted, the next PullTransform finds nothing new. Equal previous and
  // synced poses keep interpolation from sliding the object in from somewhere else.
  syncedVersion_ = t.version();
  syncedPosition_ = previousPosition_ = p.xy();
  syncedRotation_ = previousRotation_ = t.rotation();
  z_ = p.z;
  world_->AddBody(*this);
  // Colliders already placed (static, or on a body further up) move over to this body.
  std::vector<Collider2D*> found;
  gameObject().GetComponentsInChildren(found);
  for (Collider2D* c : found)
    if (c->b2body_ && c->b2body_ != body_) {
      // Walks up from the collider to the first object whose Rigidbody2D has a live body. A
      // collider below a child with its own body therefore stays with that child, and only those
      // nearest to this body move.
      Rigidbody2D* nearest = nullptr;
      for (GameObject* o = &c->gameObject(); o && !nearest; o = o->parent()) {
        Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
        if (rb && rb->body_) nearest = rb;
      }
      if (nearest == this) {
        c->Release();
        c->Attach();
      }
    }
  UpdateMass();
  world_->BuildPendingJoints();
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // A copy, because colliders_ is emptied below while the same colliders are needed again once the
  // body is gone.
  std::vector<Collider2D*> attached = colliders_;
  for (Collider2D* c : attached) c->Release();
  colliders_.clear();
  world_->RemoveBody(*this);
  world_->world().DestroyBody(body_);  // joints on it go too, and come back once it returns
  // Cleared before the colliders attach again: a search like the one in CreateBody passes over a
  // component whose body_ is null.
  body_ = nullptr;
  // Colliders that stay fall back to the next body up, or become static.
  for (Collider2D* c : attached)
    if (!c->IsBeingDestroyed() && !c->gameObject().IsBeingDestroyed() && c->isActiveAndEnabled()) c->Attach();
}

void Rigidbody2D::Attach(Collider2D& c) {
  colliders_.push_back(&c);
  // The flag lets PullTransform and PushTransform skip their collider loops when every collider
  // sits on the body's own object and shares its transform.
  if (&c.gameObject() != &gameObject()) hasChildColliders_ = true;
}

void Rigidbody2D::Detach(Collider2D& c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  // Worked out afresh, as the collider that left may have been the last one on a child.
  hasChildColliders_ = std::any_of(colliders_.begin(), colliders_.end(),
                                   [this](Collider2D* x) { return &x->gameObject() != &gameObject(); });
}

// Gives a dynamic body the mass in mass_ whatever the size of its shapes, spread the way the
// shapes would spread it at an even density. Other body types return early, as Box2D gives them no
// mass.
void Rigidbody2D::UpdateMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The shapes' own mass at density 1 gives the inertia's shape; the mass is ours.
  float m0 = 0, i0 = 0;
  b2Vec2 c0(0, 0);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    // Sensors push nothing, so they must not shift the centre or the inertia either.
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    m0 += md.mass;
    c0 += md.mass * md.center;
    // Box2D gives each shape's inertia about the body's origin, so the parts can simply be added.
    i0 += md.I;
  }
  // Box2D replaces a mass of zero or less with 1, so such a mass is raised to a tiny one instead.
  float mass = std::max(mass_, 1e-5f);
  b2MassData data;
  data.mass = mass;
  b2Vec2 shapeCenter = m0 > 0 ? (1.0f / m0) * c0 : b2Vec2(0, 0);
  data.center = autoCenterOfMass_ ? shapeCenter : ToB2(centerOfMass_);
  // Moves the inertia from the origin to the shapes' centre, then scales it to our mass. A 1 by 1
  // box centred at (2, 0) has m0 = 1 and i0 = 1/6 + 4; taking off 4 leaves 1/6, which a mass of 3
  // makes 0.5. With no solid shape, an eighth of the mass stands in.
  float iCentroid = m0 > 0 ? (i0 - m0 * b2Dot(shapeCenter, shapeCenter)) * (mass / m0) : mass * 0.125f;
  // Box2D takes the centre's share away again in floats; a centre set far out must leave some.
  float centreShare = mass * b2Dot(data.center, data.center);
  // SetMassData expects inertia about the origin and asserts that something is left after taking
  // the share off. With mass 1 and a centre 1000 away the share is 1,000,000, where neighbouring
  // floats are 0.0625 apart; the floor of 10 survives that, while a very small inertia would be
  // rounded away.
  data.I = std::max({iCentroid, 1e-7f, 1e-5f * centreShare}) + centreShare;
  body_->SetMassData(&data);
}

// Pushes the members onto the live body after they were written directly. The body's present state
// is gathered before any setter runs, so a member that is not finite, such as a NaN velocity,
// falls back to what the body has now.
void Rigidbody2D::ApplyMembers() {
  if (!body_) return;
  GoodMembers good;
  good.mass = body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass_;
  good.gravityScale = body_->GetGravityScale();
  good.drag = body_->GetLinearDamping();
  good.angularDrag = body_->GetAngularDamping();
  good.centerOfMass = FromB2(body_->GetLocalCenter());
  good.velocity = FromB2(body_->GetLinearVelocity());
  good.angularVelocity = body_->GetAngularVelocity() * kRad2Deg;
  KeepMembersSound(good);
  SetBodyType(bodyType_);
  SetSimulated(simulated_);
  SetGravityScale(gravityScale_);
  SetDrag(drag_);
  SetAngularDrag(angularDrag_);
  SetCollisionDetectionMode(detection_);
  SetFreezeRotation(freezeRotation_);
  // The velocities come after the type and the rotation lock: Box2D clears the spin when the lock
  // changes, and all motion when a body turns static.
  body_->SetLinearVelocity(ToB2(velocity_));
  body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
  if (world_) world_->VelocitySet(*this);
  UpdateMass();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToB2Type(type));
  // SetType makes Box2D work the mass out again from fixture densities, so ours has to be put
  // back.
  UpdateMass();
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::SetMass(float mass) {
  if (!Accept(*this, "mass", mass)) return;
  mass_ = mass;
  UpdateMass();
}

float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  // Box2D reports inertia about the body's origin; this takes off the share UpdateMass added,
  // leaving it about the centre of mass. For mass 2 and a centre at (3, 0), 18 comes off.
  return body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
}

void Rigidbody2D::SetGravityScale(float s) {
  if (!Accept(*this, "gravityScale", s)) return;
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetDrag(float d) {
  if (!(Finite(d) && d >= 0)) return void(Refuse(*this, "drag", d));
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  if (!(Finite(d) && d >= 0)) return void(Refuse(*this, "angularDrag", d));
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  // Changing the lock resets the mass data in Box2D as well.
  UpdateMass();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  detection_ = mode;
  // Box2D sweeps fast dynamic bodies against static ones by default; a bullet is swept against
  // other dynamic bodies too.
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::centerOfMass() const { return body_ ? FromB2(body_->GetLocalCenter()) : centerOfMass_; }

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
  if (!Accept(*this, "centerOfMass", local)) return;
  // Must be off before UpdateMass, which would otherwise take the shapes' centre over the one
  // given.
  autoCenterOfMass_ = false;
  centerOfMass_ = local;
  UpdateMass();
}

void Rigidbody2D::ResetCenterOfMass() {
  autoCenterOfMass_ = true;
  UpdateMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : GetRelativePoint(centerOfMass_);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Accept(*this, "velocity", v)) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
  if (body_ && world_) world_->VelocitySet(*this);
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float dps) {
  if (!Accept(*this, "angularVelocity", dps)) return;
  angularVelocity_ = dps;
  if (body_) body_->SetAngularVelocity(dps * kDeg2Rad);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 p) const {
  // Without a body the spin adds nothing, and the plain velocity is the answer for any point.
  return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(p))) : velocity_;
}

Vec2 Rigidbody2D::GetRelativePointVelocity(Vec2 local) const {
  return body_ ? FromB2(body_->GetLinearVelocityFromLocalPoint(ToB2(local))) : velocity_;
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

// A jump, not a sweep: the body is at p at once, passing over whatever lies between. The transform
// follows when PushTransform next runs, which needs the body awake.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!body_ || !Accept(*this, "position", p)) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  body_->SetAwake(true);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_ || !Accept(*this, "rotation", degrees)) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  body_->SetAwake(true);
}

// A push the body cannot take: not finite, or one that would make its speed infinite (a finite
// float times a tiny body's inverse mass can overflow), over the coming step for a force.
bool Rigidbody2D::PushIsSound(const char* what, Vec2 f, ForceMode2D mode) const {
  if (!Accept(*this, what, f)) return false;
  // A body without mass gets a scale of 0, so a finite push on it passes.
  float scale = body_->GetMass() > 0 ? 1 / body_->GetMass() : 0;
  // A force acts for one step, so its effect is divided by steps per second. At 50 a second, a
  // force of 10 on a mass of 2 adds 10 / 2 / 50 = 0.1 to the speed.
  if (mode != ForceMode2D::Impulse) scale /= world_->lastInvDt();
  return Finite(FromB2(body_->GetLinearVelocity()) + f * scale) || Refuse(*this, what, f);
}

// The same test for spin, with inertia in place of mass. AddForceAtPosition uses it with the
// torque its push makes.
bool Rigidbody2D::TurnIsSound(const char* what, float torque, ForceMode2D mode) const {
  if (!Accept(*this, what, torque)) return false;
  float scale = body_->GetInertia() > 0 ? 1 / body_->GetInertia() : 0;
  if (mode != ForceMode2D::Impulse) scale /= world_->lastInvDt();
  return Finite(body_->GetAngularVelocity() + torque * scale) || Refuse(*this, what, torque);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!body_ || !PushIsSound("force", f, mode)) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToB2(f), true);
    // An impulse changes the velocity at once, so the world is told; a force only adds up in Box2D
    // until the next step.
    if (world_) world_->VelocitySet(*this);
  } else {
    body_->ApplyForceToCenter(ToB2(f), true);
  }
}

// All checks come before anything is applied, so a refused push leaves the body as it was. A push
// of (0, 10) at a point 2 to the right of the centre of mass is tested as a torque of 20.
void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_ || !PushIsSound("force", f, mode) || !Accept(*this, "force position", p)) return;
  // The turn it gives, about the centre of mass, must stay finite too.
  if (!TurnIsSound("force", b2Cross(ToB2(p) - body_->GetWorldCenter(), ToB2(f)), mode)) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulse(ToB2(f), ToB2(p), true);
    if (world_) world_->VelocitySet(*this);
  } else {
    body_->ApplyForce(ToB2(f), ToB2(p), true);
  }
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
  if (!body_ || !Accept(*this, "force", f)) return;
  // Turns the push from the body's axes to the world's; AddForce then checks its effect on the
  // speed.
  AddForce(FromB2(body_->GetWorldVector(ToB2(f))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || !TurnIsSound("torque", torque, mode)) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

Vec2 Rigidbody2D::interpolatedPosition() const {
  if (interpolation_ == RigidbodyInterpolation2D::None || !body_) return syncedPosition_;
  // Blends the poses of the last two steps. From x = 1 to x = 3 with an interpolation of 0.25 this
  // gives 1.5.
  return Vec2::Lerp(previousPosition_, syncedPosition_, time().interpolation);
}

float Rigidbody2D::interpolatedRotation() const {
  if (interpolation_ == RigidbodyInterpolation2D::None || !body_) return syncedRotation_;
  // Box2D's angle does not wrap at a full turn, so a plain blend from 350 to 370 passes through
  // 360 instead of spinning back.
  return mathf::LerpUnclamped(previousRotation_, syncedRotation_, time().interpolation);
}

Vec2 Rigidbody2D::GetPoint(Vec2 p) const {
  // World to local, the inverse of GetRelativePoint. Without a body both use position and rotation
  // and leave scale out, as a body has none.
  return body_ ? FromB2(body_->GetLocalPoint(ToB2(p))) : (p - transform().position().xy()).Rotated(-transform().rotation());
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 p) const {
  return body_ ? FromB2(body_->GetWorldPoint(ToB2(p))) : p.Rotated(transform().rotation()) + transform().position().xy();
}

// Takes in moves made by code; the body must exist. When the body's own transform changed, all its
// colliders are looked at; otherwise only those whose own version moved.
void Rigidbody2D::PullTransform() {
  Transform& t = *syncTransform_;
  if (t.version() != syncedVersion_) {
    parentFrame_.Forget();  // moved by code, or under a new parent
    bool sound = SoundPose(*this, t, syncedPosition_, syncedRotation_);
    // Read after SoundPose, so a change made during that call counts as seen. A bad pose is not
    // checked again until the transform changes.
    syncedVersion_ = t.version();
    if (!sound) return;
    Vec3 p = t.position();
    float r = t.rotation();
    z_ = p.z;
    // The version can change while the pose stays equal, as when code moves an object and puts it
    // back; the body is then not woken, but its colliders are still checked.
    if (p.xy() != syncedPosition_ || r != syncedRotation_) {
      body_->SetTransform(ToB2(p.xy()), r * kDeg2Rad);
      body_->SetAwake(true);
      // Both poses jump together, so a move by code shows at once and is not blended over a step.
      syncedPosition_ = previousPosition_ = p.xy();
      syncedRotation_ = previousRotation_ = r;
    }
    for (Collider2D* c : colliders_) {
      // Noting the version here keeps the loop at the end from taking this same move for one of
      // the child's own.
      c->syncedVersion_ = c->transform().version();
      if (c->PlacementChanged()) c->Rebuild();
    }
    return;
  }
  if (!hasChildColliders_) return;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (c->transform().version() == c->syncedVersion_) continue;
    c->syncedVersion_ = c->transform().version();
    if (c->PlacementChanged()) c->Rebuild();
  }
}

// Writes the pose after a step to the transform; the body must exist. The previous pose is moved
// up even for a sleeping body, so its interpolation comes to rest on the synced pose. staysSynced
// is only ever cleared here, so one flag can serve many bodies.
void Rigidbody2D::PushTransform(bool& staysSynced) {
  previousPosition_ = syncedPosition_;
  previousRotation_ = syncedRotation_;
  if (!body_->IsAwake() || body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
  const b2Transform& xf = body_->GetTransform();
  Vec2 p = FromB2(xf.p);
  float r = body_->GetAngle() * kRad2Deg;
  if (p == syncedPosition_ && r == syncedRotation_) return;
  syncedPosition_ = p;
  syncedRotation_ = r;
  const uint32_t before = syncedVersion_;
  // A write moves the version on by exactly one.
  syncedVersion_ = syncTransform_->SetPositionAndRotation(Vec3(p.x, p.y, z_), r, parentFrame_);
  if (hasChildColliders_)
    for (Collider2D* c : colliders_) c->syncedVersion_ = c->transform().version();
  // If before was 7 and the write returns 8, nothing else touched the transform; 9 means another
  // change came in between. Child objects move along with this one, so having any also clears the
  // flag.
  if (syncedVersion_ - 1 != before || !syncTransform_->gameObject().children().empty()) staysSynced = false;
}

}  // namespace engine
