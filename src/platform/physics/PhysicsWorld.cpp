#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/TransformWrites.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

struct PairKey {
  const void* a;
  const void* b;
  bool operator==(const PairKey&) const = default;
};
struct PairHash {
  size_t operator()(const PairKey& k) const {
    auto x = reinterpret_cast<uintptr_t>(k.a), y = reinterpret_cast<uintptr_t>(k.b);
    return std::hash<uintptr_t>()(x * 0x9e3779b97f4a7c15ull ^ (y + (x << 6) + (x >> 2)));
  }
};
PairKey KeyOf(const void* a, const void* b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

struct IdPairHash {
  size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
    return std::hash<uint64_t>()(p.first * 0x9e3779b97f4a7c15ull ^ p.second);
  }
};
std::pair<uint64_t, uint64_t> IdKey(const Collider2D& a, const Collider2D& b) {
  uint64_t x = a.InstanceId(), y = b.InstanceId();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

using Phase = ContactPhase;
using Event = ContactEvent;

Vec2 PointVelocity(const b2Body* body, b2Vec2 p) { return FromB2(body->GetLinearVelocityFromWorldPoint(p)); }

// A side wants an event when a component of its object (or its body's object) takes that kind.
bool ObjectWants(const GameObject& go, uint32_t bit) { return go.EventsWanted() & bit; }
bool Wants(const Collider2D* c, uint32_t bit) {
  const GameObject& go = c->gameObject();
  if (ObjectWants(go, bit)) return true;
  const Rigidbody2D* rb = c->attachedRigidbody();
  return rb && &rb->gameObject() != &go && ObjectWants(rb->gameObject(), bit);
}

// Collision data from fixture A's side.
void Describe(b2Contact* contact, Collision& out, bool withPoints) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  out.collider = ColliderOf(fa);
  out.otherCollider = ColliderOf(fb);
  out.rigidbody = out.collider->attachedRigidbody();
  out.otherRigidbody = out.otherCollider->attachedRigidbody();
  const b2Body* ba = fa->GetBody();
  const b2Body* bb = fb->GetBody();
  out.contactCount = 0;
  b2Vec2 at = ba->GetWorldCenter();
  if (withPoints) {
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount > 0) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      for (int i = 0; i < m->pointCount; ++i) {
        ContactPoint2D& p = out.contacts[out.contactCount++];
        p.point = FromB2(wm.points[i]);
        p.normal = -FromB2(wm.normal);  // Box2D's normal runs from A to B
        p.normalImpulse = m->points[i].normalImpulse;
        p.separation = wm.separations[i];
      }
      at = wm.points[0];
    }
  }
  out.relativeVelocity = PointVelocity(ba, at) - PointVelocity(bb, at);
}

Collision Mirror(const Collision& c) {
  Collision m = c;
  std::swap(m.collider, m.otherCollider);
  std::swap(m.rigidbody, m.otherRigidbody);
  m.relativeVelocity = -c.relativeVelocity;
  for (int i = 0; i < m.contactCount; ++i) m.contacts[i].normal = -m.contacts[i].normal;
  return m;
}

void Append(Collision& into, const Collision& more) {
  for (int i = 0; i < more.contactCount && into.contactCount < Collision::kMaxPoints; ++i)
    into.contacts[into.contactCount++] = more.contacts[i];
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(PhysicsWorld& w) : world(w) {}
  PhysicsWorld& world;
  std::unordered_set<std::pair<uint64_t, uint64_t>, IdPairHash> ignored;
  // Each collider's partners in ignored pairs, so that forgetting one touches only its own.
  std::unordered_map<uint64_t, std::vector<uint64_t>> partners;
  // The members of each group of colliders that ignore one another (see IgnoreCollisionsAmong).
  std::unordered_map<uint32_t, std::vector<Handle<Collider2D>>> groups;
  uint32_t lastGroup = 0;
  void Unpartner(uint64_t of, uint64_t partner) {
    auto it = partners.find(of);
    if (it == partners.end()) return;
    std::erase(it->second, partner);
    if (it->second.empty()) partners.erase(it);
  }
  // Touching fixture contacts per collider pair: a pair begins on its first, ends on its last.
  std::unordered_map<PairKey, int, PairHash> touching;
  // Pairs that began during this step, with the velocity they met at (before the solver).
  struct Began {
    Handle<Collider2D> a, b;
    Collision view;
    bool trigger;
    bool reported = false;
    // Impulses the solver reported for this contact during the step. A contact met in the
    // continuous (time of impact) sub-step keeps none in its manifold, so these stand in.
    float solvedImpulse[b2_maxManifoldPoints] = {};
  };
  std::unordered_map<PairKey, Began, PairHash> began;
  std::vector<Event> ended;
  // Report's working buffers, kept between steps so a step allocates nothing for its reports.
  std::vector<Event> events;
  std::unordered_map<PairKey, size_t, PairHash> multi;
  bool stepping = false;
  // Moving bodies after the last step, counted as their poses go back: with none, no contact
  // can have anything to say but those that began.
  size_t awakeBodies = 0;
  // The transform writes counted when every body last matched its transform (~0: never yet).
  uint64_t writesSynced = ~uint64_t{0};

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!CollisionMatrix::Collides(a->gameObject().layer, b->gameObject().layer)) return false;
    if (a->ignoreGroup_ != 0 && a->ignoreGroup_ == b->ignoreGroup_) return false;
    return ignored.empty() || !ignored.count(IdKey(*a, *b));
  }

  void BeginContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (++touching[KeyOf(a, b)] != 1) return;
    Began& rec = began[KeyOf(a, b)];
    rec.a = a;
    rec.b = b;
    rec.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    rec.reported = false;
    std::fill(std::begin(rec.solvedImpulse), std::end(rec.solvedImpulse), 0.0f);
    Describe(contact, rec.view, true);
  }

  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
    if (began.empty()) return;
    auto it = began.find(KeyOf(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
    if (it == began.end() || it->second.reported) return;
    for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i)
      it->second.solvedImpulse[i] = std::max(it->second.solvedImpulse[i], impulse->normalImpulses[i]);
  }

  void EndContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    auto it = touching.find(KeyOf(a, b));
    if (it == touching.end() || --it->second > 0) return;
    touching.erase(it);
    Event e{Phase::End, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(), a, b, {}};
    Describe(contact, e.view, false);
    e.view.contactCount = 0;
    auto bit = began.find(KeyOf(a, b));
    if (bit != began.end()) {
      // Met and parted within one step: it still began.
      if (!bit->second.reported)
        ended.push_back({Phase::Begin, bit->second.trigger, bit->second.a, bit->second.b, bit->second.view});
      began.erase(bit);
    }
    ended.push_back(std::move(e));
  }

  void SayGoodbye(b2Joint* joint) override {
    if (Joint2D* j = JointOf(joint)) world.JointLost(*j);
  }
  void SayGoodbye(b2Fixture*) override {}
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {
  world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  world_->SetContactListener(impl_.get());
  world_->SetContactFilter(impl_.get());
  world_->SetDestructionListener(impl_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
  matrixVersion_ = CollisionMatrix::version();
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the system during scene teardown: cut them loose first.
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->world_ = nullptr;
  }
  for (Rigidbody2D* b : bodies_) {
    b->body_ = nullptr;
    b->world_ = nullptr;
  }
  for (Collider2D* c : statics_) c->world_ = nullptr;
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = ColliderOf(f)) {
        c->fixtures_.clear();
        c->b2body_ = nullptr;
        c->world_ = nullptr;
        c->body_ = nullptr;
      }
  world_.reset();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) {
  if (Finite(g))
    world_->SetGravity(ToB2(g));
  else
    RefuseQuery("gravity", g, g);
}

void PhysicsWorld::IgnoreCollisionsAmong(std::span<Collider2D* const> colliders) {
  bool grouped = false;
  for (Collider2D* c : colliders) grouped = grouped || c->ignoreGroup_ != 0;
  if (grouped) {
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) IgnoreCollision(*colliders[i], *colliders[j]);
    return;
  }
  const uint32_t group = ++impl_->lastGroup;
  std::vector<Handle<Collider2D>>& members = impl_->groups[group];
  for (Collider2D* c : colliders) {
    if (c->ignoreGroup_ == group) continue;  // named twice
    c->ignoreGroup_ = group;
    members.emplace_back(c);
    for (b2Fixture* f : c->fixtures_) f->Refilter();
  }
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (a.ignoreGroup_ != 0 && a.ignoreGroup_ == b.ignoreGroup_) {
    if (ignore) return;  // the group ignores them already
    // The group becomes pairs, and then this pair is taken back as any other.
    auto it = impl_->groups.find(a.ignoreGroup_);
    std::vector<Collider2D*> members;
    for (const Handle<Collider2D>& h : it->second)
      if (Collider2D* c = h.Get()) members.push_back(c);
    impl_->groups.erase(it);
    for (Collider2D* c : members) c->ignoreGroup_ = 0;
    for (size_t i = 0; i < members.size(); ++i)
      for (size_t j = i + 1; j < members.size(); ++j) IgnoreCollision(*members[i], *members[j]);
  }
  auto key = IdKey(a, b);
  if (ignore) {
    if (impl_->ignored.insert(key).second) {
      ++a.ignoreCount_;
      ++b.ignoreCount_;
      impl_->partners[key.first].push_back(key.second);
      impl_->partners[key.second].push_back(key.first);
    }
  } else if (impl_->ignored.erase(key)) {
    --a.ignoreCount_;
    --b.ignoreCount_;
    impl_->Unpartner(key.first, key.second);
    impl_->Unpartner(key.second, key.first);
  }
  // Existing contacts between them are filtered again at the next step.
  for (b2Fixture* f : a.fixtures_) f->Refilter();
  for (b2Fixture* f : b.fixtures_) f->Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
  if (a.ignoreGroup_ != 0 && a.ignoreGroup_ == b.ignoreGroup_) return true;
  return impl_->ignored.count(IdKey(a, b)) > 0;
}

void PhysicsWorld::ForgetCollider(Collider2D& c) {
  if (c.ignoreGroup_ != 0) {
    auto it = impl_->groups.find(c.ignoreGroup_);
    if (it != impl_->groups.end()) {
      std::erase_if(it->second, [&c](const Handle<Collider2D>& h) { return h.Get() == &c || !h; });
      if (it->second.empty()) impl_->groups.erase(it);
    }
    c.ignoreGroup_ = 0;
  }
  if (c.ignoreCount_ <= 0) return;
  const uint64_t id = c.InstanceId();
  auto it = impl_->partners.find(id);
  if (it != impl_->partners.end()) {
    const std::vector<uint64_t> mine = std::move(it->second);
    impl_->partners.erase(it);
    for (uint64_t other : mine) {
      impl_->ignored.erase(id < other ? std::pair{id, other} : std::pair{other, id});
      impl_->Unpartner(other, id);
    }
  }
  c.ignoreCount_ = 0;
}

void PhysicsWorld::AddBody(Rigidbody2D& b) {
  impl_->writesSynced = ~uint64_t{0};  // a newcomer is looked at
  b.worldIndex_ = bodies_.size();
  bodies_.push_back(&b);
}

void PhysicsWorld::VelocitySet(Rigidbody2D& b) {
  if (b.movingRound_ == movingRound_) return;  // listed already
  b.movingRound_ = movingRound_;
  moving_.push_back(&b);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& b) {
  if (b.movingRound_ == movingRound_) std::erase(moving_, &b);
  b.movingRound_ = 0;
  size_t i = b.worldIndex_;
  if (i >= bodies_.size() || bodies_[i] != &b) return;
  bodies_[i] = bodies_.back();
  bodies_[i]->worldIndex_ = i;
  bodies_.pop_back();
}

void PhysicsWorld::AddStatic(Collider2D& c) {
  impl_->writesSynced = ~uint64_t{0};
  c.staticIndex_ = statics_.size();
  statics_.push_back(&c);
}

void PhysicsWorld::RemoveStatic(Collider2D& c) {
  size_t i = c.staticIndex_;
  if (i >= statics_.size() || statics_[i] != &c) return;
  statics_[i] = statics_.back();
  statics_[i]->staticIndex_ = i;
  statics_.pop_back();
  c.staticIndex_ = static_cast<size_t>(-1);
}

void PhysicsWorld::AddJoint(Joint2D& j) {
  j.worldIndex_ = joints_.size();
  joints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  size_t i = j.worldIndex_;
  if (i >= joints_.size() || joints_[i] != &j) return;
  joints_[i] = joints_.back();
  joints_[i]->worldIndex_ = i;
  joints_.pop_back();
  j.worldIndex_ = static_cast<size_t>(-1);
}

void PhysicsWorld::JointLost(Joint2D& j) {
  j.joint_ = nullptr;
  if (!j.IsBeingDestroyed() && !j.broken_) pendingJoints_.push_back(&j);
}

void PhysicsWorld::BuildPendingJoints() {
  if (pendingJoints_.empty()) return;
  auto pending = std::move(pendingJoints_);
  pendingJoints_.clear();
  for (auto& h : pending) {
    Joint2D* j = h.Get();
    if (!j || j->joint_ || j->broken_ || !j->isActiveAndEnabled()) continue;
    if (!j->TryBuild()) pendingJoints_.push_back(h);
  }
}

void PhysicsWorld::PhysicsStep(float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  if (matrixVersion_ != CollisionMatrix::version()) {
    matrixVersion_ = CollisionMatrix::version();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
  BuildPendingJoints();
  jointBreaks_.clear();
  SyncTransformsIn();
  impl_->stepping = true;
  world_->Step(dt, velocityIterations, positionIterations);
  impl_->stepping = false;
  ++steps_;
  CheckJoints(dt);
  SyncTransformsOut();
  Report();
}

namespace {
// Bodies, their objects and their Box2D twins lie all over the heap; a walk over thousands of
// them waits on memory unless it asks for the next ones early.
constexpr size_t kAhead = 4;
void PrefetchBody(const std::vector<Rigidbody2D*>& bodies, size_t i, auto b2Of) {
  if (i + 2 * kAhead < bodies.size()) __builtin_prefetch(bodies[i + 2 * kAhead]);
  if (i + kAhead < bodies.size()) {
    const Rigidbody2D* next = bodies[i + kAhead];
    __builtin_prefetch(&next->gameObject());
    __builtin_prefetch(b2Of(next));
  }
}
}  // namespace

void PhysicsWorld::SyncTransformsIn() {
  // No transform anywhere has changed since the last look (the write-back of a step that moved
  // something counts too), and no body or collider came: every one is where its transform is.
  if (TransformWrites() == impl_->writesSynced) return;
  auto b2Of = [](const Rigidbody2D* b) { return b->body_; };
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchBody(bodies_, i, b2Of);
    bodies_[i]->PullTransform();
  }
  for (Collider2D* c : statics_) PullStatic(*c);
  impl_->writesSynced = TransformWrites();
}

void PhysicsWorld::SyncTransforms(GameObject& object) {
  for (auto& comp : object.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (!c || c->IsBeingDestroyed()) continue;
    if (Rigidbody2D* rb = c->attachedRigidbody()) {
      if (rb->body_ && rb->world_ == this) rb->PullTransform();
    } else if (c->world_ == this) {
      PullStatic(*c);
    }
  }
}

void PhysicsWorld::PullStatic(Collider2D& c) {
  if (c.transform().version() == c.syncedVersion_) return;
  bool sound = !c.b2body_ || SoundPose(c, c.transform(), FromB2(c.b2body_->GetPosition()),
                                       c.b2body_->GetAngle() * kRad2Deg);
  c.syncedVersion_ = c.transform().version();
  if (!sound) return;
  const Transform& t = c.transform();
  b2Vec2 p = ToB2(t.position().xy());
  float a = t.rotation() * kDeg2Rad;
  if (c.b2body_ && (p != c.b2body_->GetPosition() || a != c.b2body_->GetAngle())) c.b2body_->SetTransform(p, a);
  if (c.PlacementChanged()) c.Rebuild();
}

void PhysicsWorld::SyncTransformsOut() {
  auto b2Of = [](const Rigidbody2D* b) { return b->body_; };
  moving_.clear();
  const uint64_t round = ++movingRound_;
  // Every body matched its transform after the sync before the step, and nothing has written a
  // transform since: if the write-back moves only the bodies' own transforms, leaves each one
  // matching its body and touches no other transform physics keeps, the next sync has nothing
  // to look at.
  bool staysSynced = TransformWrites() == impl_->writesSynced;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchBody(bodies_, i, b2Of);
    Rigidbody2D& rb = *bodies_[i];
    rb.PushTransform(staysSynced);
    if (rb.body_->IsAwake()) {
      rb.movingRound_ = round;
      moving_.push_back(&rb);
    } else if (rb.bodyType_ != RigidbodyType2D::Static) {
      rb.frameVelocity_ = {};  // asleep, so at rest (a static body keeps its last)
    }
  }
  impl_->awakeBodies = moving_.size();
  if (staysSynced) impl_->writesSynced = TransformWrites();
}

void PhysicsWorld::AfterFrame() {
  for (size_t i = 0; i < moving_.size(); ++i) {
    if (i + 2 * kAhead < moving_.size()) __builtin_prefetch(moving_[i + 2 * kAhead]);
    if (i + kAhead < moving_.size())
      if (const b2Body* next = moving_[i + kAhead]->body_)
        __builtin_prefetch(&next->GetLinearVelocity());
    Rigidbody2D& rb = *moving_[i];
    if (rb.body_ && rb.bodyType_ != RigidbodyType2D::Static) rb.frameVelocity_ = FromB2(rb.body_->GetLinearVelocity());
  }
}

void PhysicsWorld::CheckJoints(float dt) {
  const float invDt = 1.0f / dt;
  lastInvDt_ = invDt;
  // Most joints of a crowd have limits (limbs), so the walk is over all of them: it reads each
  // joint's two limits and asks Box2D only for the reactions a finite limit needs, comparing
  // the force squared. Breaks happen after the walk, in joint order.
  std::vector<Handle<Joint2D>> broken;
  Joint2D* const* joints = joints_.data();
  const size_t count = joints_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) __builtin_prefetch(joints[i + 2 * kAhead]);
    if (i + kAhead < count) __builtin_prefetch(joints[i + kAhead]->joint_);
    Joint2D* j = joints[i];
    b2Joint* joint = j->joint_;
    if (!joint) continue;
    const float force = j->breakForce_.value, torque = j->breakTorque_.value;
    // An infinite limit (or one that is not a number) never breaks.
    const bool byForce = force < kInfinity, byTorque = torque < kInfinity;
    if (!byForce && !byTorque) continue;
    if ((byForce && (force <= 0 || joint->GetReactionForce(invDt).LengthSquared() > force * force)) ||
        (byTorque && (torque <= 0 || std::fabs(joint->GetReactionTorque(invDt)) > torque)))
      broken.emplace_back(j);
  }
  for (auto& h : broken)
    if (Joint2D* j = h.Get()) {
      jointBreaks_.push_back({&j->gameObject(),
                              FromB2(j->joint_ ? j->joint_->GetReactionForce(invDt) : b2Vec2_zero),
                              j->joint_ ? j->joint_->GetReactionTorque(invDt) : 0.0f});
      j->Break();
    }
}

void PhysicsWorld::WantAllEvents(uint32_t kinds, bool want) {
  for (int i = 0; i < kContactEventKinds; ++i)
    if (kinds & (1u << i)) wantedBy_[i] += want ? 1 : (wantedBy_[i] > 0 ? -1 : 0);
  systemEvents_ = 0;
  for (int i = 0; i < kContactEventKinds; ++i)
    if (wantedBy_[i] > 0) systemEvents_ |= 1u << i;
}

namespace {
// Hands one side's view to the components of an object that take its kind, in the order they
// sit on the object. Handlers may create and destroy anything: every target is re-checked.
void Deliver(GameObject& go, Phase phase, bool trigger, const Collision& view) {
  const uint32_t bit = ContactEventBit(phase, trigger);
  if (!(go.EventsWanted() & bit)) return;
  if (trigger && !view.otherCollider) return;
  const int index = (trigger ? TriggerBegin::kIndex : ContactBegin::kIndex) + static_cast<int>(phase);
  // Copied first, and only those that take this kind: handlers may add and remove components.
  const auto& listeners = go.EventListeners();
  constexpr size_t kMost = 16;
  Handle<Component> local[kMost];
  std::vector<Handle<Component>> many;  // an object with more listeners than that is rare
  size_t count = 0;
  const GameObject::EventListener* all = listeners.data();
  for (size_t i = 0, n = listeners.size(); i < n; ++i) {
    if (!(all[i].kinds & bit)) continue;
    if (count < kMost) {
      local[count++] = all[i].component;
      continue;
    }
    if (many.empty()) many.assign(local, local + kMost);
    many.push_back(all[i].component);
    ++count;
  }
  const Handle<Component>* list = many.empty() ? local : many.data();
  Handle<GameObject> alive(&go);
  void* arg = trigger ? static_cast<void*>(view.otherCollider) : const_cast<Collision*>(&view);
  for (size_t i = 0; i < count && alive; ++i) {
    Component* comp = list[i].Get();
    if (!comp || comp->IsBeingDestroyed()) continue;
    if (const EventCall* call = comp->GetClass().FindEvent(index)) (*call)(*comp, arg);
  }
}

void DeliverSide(Collider2D* self, const Collision& view, Phase phase, bool trigger) {
  if (!self) return;
  GameObject& own = self->gameObject();
  if (!own.activeInHierarchy()) return;
  Rigidbody2D* body = self->attachedRigidbody();
  GameObject* bodyObject = body ? &body->gameObject() : nullptr;
  if (!bodyObject || bodyObject == &own) return Deliver(own, phase, trigger, view);
  // The body's object hears it too, unless a handler of the collider's own destroyed it.
  Handle<GameObject> bodyHandle(bodyObject);
  Deliver(own, phase, trigger, view);
  if (bodyHandle) Deliver(*bodyObject, phase, trigger, view);
}
}  // namespace

void PhysicsWorld::Report() {
  Impl& im = *impl_;
  // Taken out, not borrowed: a handler may step the world again.
  std::vector<Event> events = std::move(im.events);
  events.clear();
  // Begins and stays from the live contact list; a pair split over several shapes is merged.
  std::unordered_map<PairKey, size_t, PairHash> multi = std::move(im.multi);
  multi.clear();
  const uint32_t forSystems = systemEvents_;
  // A world at rest in which nothing met has nothing on its contact list to report.
  const bool walk = im.awakeBodies > 0 || !im.began.empty();
  for (b2Contact* c = walk ? world_->GetContactList() : nullptr; c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    // A resting pile has nothing to say: a pair whose bodies both sleep (or are static) only
    // reports when it began in this step.
    const bool awake = fa->GetBody()->IsAwake() || fb->GetBody()->IsAwake();
    if (!awake && im.began.empty()) continue;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    PairKey key = KeyOf(a, b);
    Phase phase = Phase::Stay;
    Impl::Began* rec = nullptr;
    if (!im.began.empty()) {
      auto it = im.began.find(key);
      if (it != im.began.end()) {
        rec = &it->second;
        phase = rec->reported ? Phase::Stay : Phase::Begin;
      }
    }
    if (phase == Phase::Stay && !awake) continue;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    const uint32_t bit = ContactEventBit(phase, trigger);
    if (!(forSystems & bit) && !Wants(a, bit) && !Wants(b, bit)) {
      if (rec) rec->reported = true;
      continue;
    }
    bool split = a->shapeCount() > 1 || b->shapeCount() > 1;
    if (split) {
      auto it = multi.find(key);
      if (it != multi.end()) {
        Event& e = events[it->second];
        Collision more;
        Describe(c, more, !trigger);
        Append(e.view, e.view.collider == more.collider ? more : Mirror(more));
        continue;
      }
      multi.emplace(key, events.size());
    }
    // Made where it stays: an event is a few hundred bytes.
    Event& e = events.emplace_back();
    e.phase = phase;
    e.trigger = trigger;
    e.a = Handle<Collider2D>(a);
    e.b = Handle<Collider2D>(b);
    Describe(c, e.view, !trigger);
    if (phase == Phase::Begin && rec) {
      // Meeting speed comes from before the solver pushed them apart.
      e.view.relativeVelocity =
          rec->view.collider == a ? rec->view.relativeVelocity : -rec->view.relativeVelocity;
      for (int i = 0; i < e.view.contactCount && i < b2_maxManifoldPoints; ++i)
        e.view.contacts[i].normalImpulse = std::max(e.view.contacts[i].normalImpulse, rec->solvedImpulse[i]);
      rec->reported = true;
    }
  }
  im.began.clear();
  for (auto& e : im.ended) events.push_back(std::move(e));
  im.ended.clear();

  for (Event& e : events) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a && !b) continue;
    // A destroyed partner reads as null in the report.
    e.view.collider = a;
    e.view.otherCollider = b;
    if (!a) e.view.rigidbody = nullptr;
    if (!b) e.view.otherRigidbody = nullptr;
    if (e.phase != Phase::End && (!a || !b)) continue;
    if (a) DeliverSide(a, e.view, e.phase, e.trigger);
    a = e.a.Get();
    b = e.b.Get();
    if (b) {
      Collision m = Mirror(e.view);
      m.collider = b;
      m.otherCollider = a;
      DeliverSide(b, m, e.phase, e.trigger);
    }
  }
  multi.clear();
  im.multi = std::move(multi);
  // The step's events stay readable until the next step; last step's buffer is reused.
  std::swap(events, contactEvents_);
  events.clear();
  im.events = std::move(events);
}

namespace {
b2AABB BoxAround(Vec2 lo, Vec2 hi) {
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  return box;
}

bool Passes(const b2Fixture* f, uint32_t mask, bool hitTriggers) {
  const Collider2D* c = ColliderOf(f);
  if (!c || !c->enabled()) return false;
  if (f->IsSensor() && !hitTriggers) return false;
  int layer = c->gameObject().layer;
  return layer >= 0 && layer < 32 && (mask & (1u << layer));
}

struct RayCollector : b2RayCastCallback {
  uint32_t mask;
  bool hitTriggers;
  bool all;
  std::vector<RaycastHit2D> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Passes(f, mask, hitTriggers)) return -1;
    RaycastHit2D h;
    h.point = FromB2(point);
    h.normal = FromB2(normal);
    h.fraction = fraction;
    h.collider = ColliderOf(f);
    h.rigidbody = h.collider->attachedRigidbody();
    h.transform = &h.collider->transform();
    if (all) {
      for (auto& e : hits)
        if (e.collider == h.collider) {
          if (fraction < e.fraction) e = h;
          return 1;
        }
      hits.push_back(h);
      return 1;
    }
    if (hits.empty())
      hits.push_back(h);
    else
      hits[0] = h;
    return fraction;
  }
};

struct ShapeQuery : b2QueryCallback {
  const b2Shape* shape = nullptr;  // null: a point test
  b2Transform xf;
  Vec2 point;
  uint32_t mask;
  bool hitTriggers;
  std::span<Collider2D*> out;
  int count = 0;
  bool ReportFixture(b2Fixture* f) override {
    if (!Passes(f, mask, hitTriggers)) return true;
    Collider2D* c = ColliderOf(f);
    for (int i = 0; i < count; ++i)
      if (out[static_cast<size_t>(i)] == c) return true;
    bool hit = false;
    if (!shape) {
      hit = f->TestPoint(ToB2(point));
    } else {
      for (int child = 0; child < f->GetShape()->GetChildCount() && !hit; ++child)
        hit = b2TestOverlap(shape, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform());
    }
    if (!hit) return true;
    out[static_cast<size_t>(count++)] = c;
    return static_cast<size_t>(count) < out.size();
  }
};
}  // namespace

static float RayLength(float distance) {
  return (distance <= 0 || !std::isfinite(distance)) ? 1e5f : distance;
}

// A ray Box2D can take: finite ends, apart as floats. Far from the origin a short ray rounds to
// no length at all, on which Box2D asserts.
static bool SoundRay(Vec2 from, Vec2 to) {
  float lengthSquared = (ToB2(to) - ToB2(from)).LengthSquared();
  return (Finite(from) && Finite(to) && Finite(lengthSquared) && lengthSquared > 0) ||
         RefuseQuery("ray", from, to);
}

// An area to look in, finite as floats.
static bool SoundArea(const char* what, const b2AABB& box) {
  return (Finite(FromB2(box.lowerBound)) && Finite(FromB2(box.upperBound))) ||
         RefuseQuery(what, FromB2(box.lowerBound), FromB2(box.upperBound));
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0) return {};
  float len = RayLength(distance);
  RayCollector rc;
  rc.mask = layerMask;
  rc.hitTriggers = queriesHitTriggers;
  rc.all = false;
  if (!SoundRay(origin, origin + dir * len)) return {};
  world_->RayCast(&rc, ToB2(origin), ToB2(origin + dir * len));
  if (rc.hits.empty()) return {};
  RaycastHit2D h = rc.hits[0];
  h.distance = h.fraction * len;
  return h;
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                             uint32_t layerMask) const {
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || results.empty()) return 0;
  float len = RayLength(distance);
  RayCollector rc;
  rc.mask = layerMask;
  rc.hitTriggers = queriesHitTriggers;
  rc.all = true;
  if (!SoundRay(origin, origin + dir * len)) return 0;
  world_->RayCast(&rc, ToB2(origin), ToB2(origin + dir * len));
  std::sort(rc.hits.begin(), rc.hits.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
  size_t n = std::min(rc.hits.size(), results.size());
  for (size_t i = 0; i < n; ++i) {
    results[i] = rc.hits[i];
    results[i].distance = results[i].fraction * len;
  }
  return static_cast<int>(n);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) const {
  std::vector<RaycastHit2D> out(64);
  int n;
  while ((n = RaycastAll(origin, direction, out, distance, layerMask)) == static_cast<int>(out.size()))
    out.resize(out.size() * 2);
  out.resize(static_cast<size_t>(n));
  return out;
}

int PhysicsWorld::OverlapPointAll(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask) const {
  if (results.empty()) return 0;
  ShapeQuery q;
  q.point = point;
  q.mask = layerMask;
  q.hitTriggers = queriesHitTriggers;
  q.out = results;
  b2AABB around = BoxAround(point - Vec2(1e-4f, 1e-4f), point + Vec2(1e-4f, 1e-4f));
  if (!SoundArea("point", around)) return 0;
  world_->QueryAABB(&q, around);
  return q.count;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const {
  Collider2D* one[1] = {nullptr};
  return OverlapPointAll(point, one, layerMask) ? one[0] : nullptr;
}

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results,
                                uint32_t layerMask) const {
  if (results.empty() || radius < 0) return 0;
  b2AABB around = BoxAround(center - Vec2(radius, radius), center + Vec2(radius, radius));
  if (!SoundArea("circle", around)) return 0;
  b2CircleShape circle;
  circle.m_radius = radius;
  ShapeQuery q;
  q.shape = &circle;
  q.xf.Set(ToB2(center), 0);
  q.mask = layerMask;
  q.hitTriggers = queriesHitTriggers;
  q.out = results;
  world_->QueryAABB(&q, around);
  return q.count;
}

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                             uint32_t layerMask) const {
  if (results.empty()) return 0;
  if (!Finite(angleDegrees)) return RefuseQuery("box angle", center, size), 0;
  Vec2 half(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
            std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
  b2PolygonShape box;
  box.SetAsBox(half.x, half.y);
  box.m_radius = 0;
  ShapeQuery q;
  q.shape = &box;
  q.xf.Set(ToB2(center), angleDegrees * kDeg2Rad);
  q.mask = layerMask;
  q.hitTriggers = queriesHitTriggers;
  q.out = results;
  b2AABB aabb;
  box.ComputeAABB(&aabb, q.xf, 0);
  if (!SoundArea("box", aabb)) return 0;
  world_->QueryAABB(&q, aabb);
  return q.count;
}

int PhysicsWorld::OverlapArea(Vec2 a, Vec2 b, std::span<Collider2D*> results, uint32_t layerMask) const {
  Vec2 lo(std::min(a.x, b.x), std::min(a.y, b.y)), hi(std::max(a.x, b.x), std::max(a.y, b.y));
  return OverlapBox((lo + hi) * 0.5f, hi - lo, 0, results, layerMask);
}

}  // namespace engine
