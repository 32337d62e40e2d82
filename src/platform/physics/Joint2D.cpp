/*
 * Carries a joint from its members to a Box2D joint and back. OnEnable registers with the world
 * and tries to build; a joint that cannot be built yet waits in pendingJoints_. Most setters store
 * a value and call Rebuild, which destroys and builds again, while subclasses supply Create and
 * AutoConfigure. Breaking is final: broken_ blocks any further build.
 */
#include "platform/physics/Joint2D.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(Joint2D)

void Joint2D::Describe(ClassBuilder<Joint2D>& c) {
  c.Member("connectedBody", &Joint2D::connectedBody_);
  c.Member("breakForce", &Joint2D::breakForce_);
  c.Member("breakTorque", &Joint2D::breakTorque_);
  c.Member("enableCollision", &Joint2D::enableCollision_);
  c.Member("anchor", &Joint2D::anchor_);
  c.Member("connectedAnchor", &Joint2D::connectedAnchor_);
  c.Member("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_);
}

// After OnDisable the joint is already gone and DestroyJoint does nothing. Otherwise it must go
// here, since its user data points at this component.
Joint2D::~Joint2D() {
  DestroyJoint();
  if (world_) world_->RemoveJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

void Joint2D::OnEnable() {
  world_ = &scene().System<PhysicsWorld>();
  world_->AddJoint(*this);
  if (!TryBuild()) world_->pendingJoints_.push_back(this);
}

void Joint2D::OnDisable() {
  DestroyJoint();
  if (world_) world_->RemoveJoint(*this);
}

b2Joint* Joint2D::Create(const JointFrame&) { return nullptr; }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  // A new partner means the automatic anchor and angles must be taken again at the next build.
  configured_ = false;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Rebuild();
}

void Joint2D::SetAnchor(Vec2 a) {
  if (!Accept(*this, "anchor", a)) return;
  anchor_ = a;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 a) {
  if (!Accept(*this, "connectedAnchor", a)) return;
  connectedAnchor_ = a;
  // Otherwise a first build would overwrite the value just set.
  autoConfigureConnectedAnchor_ = false;
  Rebuild();
}

void Joint2D::Rebuild() {
  // The new value is already stored, so a disabled joint picks it up when OnEnable builds.
  if (!world_ || !isActiveAndEnabled() || broken_) return;
  DestroyJoint();
  if (!TryBuild()) world_->pendingJoints_.push_back(this);
}

bool Joint2D::TryBuild() {
  if (joint_) return true;
  if (!world_ || broken_) return false;
  Rigidbody2D* own = attachedRigidbody();
  // Either body may not exist in Box2D yet; returning false leaves the joint to wait.
  if (!own || !own->body_) return false;
  Rigidbody2D* other = connectedBody_.Get();
  if (other && !other->body_) return false;
  if (other == own) {
    Log::Warning(gameObject().name + ": a joint cannot connect a body to itself");
    return false;
  }
  // Poses moved by code since the last step count.
  own->PullTransform();
  if (other) other->PullTransform();
  JointFrame f;
  f.world = &world_->world();
  f.bodyB = own->body_;
  // The static ground stands in for a missing partner, so the connected anchor is then in world
  // space.
  f.bodyA = other ? other->body_ : world_->ground();
  f.collideConnected = enableCollision_;
  f.worldAnchor = transform().TransformPoint(anchor_);
  // With our anchor at world (3,2) and an unrotated, unscaled partner at (1,2), this stores (2,0).
  if (!configured_ && autoConfigureConnectedAnchor_)
    connectedAnchor_ = other ? other->transform().InverseTransformPoint(f.worldAnchor) : f.worldAnchor;
  f.worldConnectedAnchor = other ? other->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
  // Must follow both world anchors, because LengthJoint2D measures between them. The flag survives
  // Rebuild, so later rebuilds keep the first pose's values.
  if (!configured_) AutoConfigure(f);
  configured_ = true;
  // Anchors through a zero scale, members from a file: what Box2D would be built from must be
  // finite. A refused joint waits (pending) and is told once, until it builds again.
  bool sound = MembersFinite(*this, !refused_);
  if (sound && !(Finite(f.bodyA->GetLocalPoint(ToB2(f.worldConnectedAnchor))) &&
                 Finite(f.bodyB->GetLocalPoint(ToB2(f.worldAnchor))))) {
    sound = false;
    if (!refused_) Refuse(*this, "anchors", f.worldAnchor);
  }
  refused_ = !sound;
  if (!sound) return false;
  joint_ = Create(f);
  if (!joint_) return false;
  // Lets code holding only the b2Joint find this component.
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  return true;
}

void Joint2D::DestroyJoint() {
  if (!joint_) return;
  b2Joint* j = joint_;
  // Cleared first so that joint_ never refers to a joint being destroyed.
  joint_ = nullptr;
  if (world_) world_->world().DestroyJoint(j);
}

void Joint2D::Break() {
  if (broken_) return;
  // Set before the handlers run, so a setter called from one cannot rebuild the joint.
  broken_ = true;
  DestroyJoint();
  Handle<Joint2D> self(this);
  GameObject& go = gameObject();
  Handle<GameObject> alive(&go);
  // A handler may destroy this joint or its object, or change the component list, so both handles
  // and the size are checked again on each turn.
  for (size_t i = 0; alive && self && i < go.components().size(); ++i) {
    Component* c = go.components()[i].get();
    if (c->IsBeingDestroyed()) continue;
    if (const EventCall* call = c->GetClass().FindEvent(JointBroken::kIndex)) (*call)(*c, this);
  }
  if (self) scene().Destroy(this);
}

// Falls back to 50, a step of 0.02 seconds, before any world is known.
float Joint2D::stepInverse() const { return world_ ? world_->lastInvDt() : 50.0f; }

Vec2 Joint2D::reactionForce() const {
  return joint_ && world_ ? FromB2(joint_->GetReactionForce(world_->lastInvDt())) : Vec2{};
}

float Joint2D::reactionTorque() const {
  return joint_ && world_ ? joint_->GetReactionTorque(world_->lastInvDt()) : 0;
}

}  // namespace engine
