#pragma once
// The scene's physics: one Box2D world, stepped at the scene's fixed step. After each step it
// breaks overloaded joints, writes body poses back to transforms and hands out the step's
// contact, trigger and joint-break events (see PhysicsEvents.h) to the components that take
// them, keeping them in arrays for systems until the next step. Queries take layer masks and write into
// caller-provided buffers. Get it with scene.System<PhysicsWorld>().
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsTypes.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

constexpr uint32_t kAllLayers = 0xffffffffu;

// Which layer pairs collide. Shared by every world, as the layer names are.
class CollisionMatrix {
 public:
  static bool Collides(int layerA, int layerB);
  static void Set(int layerA, int layerB, bool collide);
  static uint32_t Mask(int layer);  // the layers that layer collides with
  static void SetAll(bool collide);
  // Reads layer names and the matrix from content ("Physics/layers" unless told otherwise).
  // Returns false and logs on a bad file, leaving the matrix as it was.
  static bool Load(const std::string& resourcePath = "Physics/layers");
  // Bumped on every change, so worlds know to refilter their contacts.
  static uint32_t version();
};

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Scene& scene() const { return scene_; }
  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 16;
  int positionIterations = 16;
  bool queriesHitTriggers = true;
  // Contacts whose collider pair is ignored never touch.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
  // Every pair among these ignores each other, kept as one group rather than pair by pair (a
  // body of many parts costs a number a part). A collider is in one group at most: when one
  // already is, the pairs are ignored one by one instead. Taking a pair of a group back with
  // IgnoreCollision(a, b, false) turns the group into pairs first.
  void IgnoreCollisionsAmong(std::span<Collider2D* const> colliders);

  // Ray casts. A zero or negative distance means unlimited.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, uint32_t layerMask = kAllLayers) const;
  // All hits along the ray, nearest first; returns how many were written.
  int RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance = kInfinity,
                 uint32_t layerMask = kAllLayers) const;
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       uint32_t layerMask = kAllLayers) const;
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
  int OverlapPointAll(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers) const;
  int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers) const;
  int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                 uint32_t layerMask = kAllLayers) const;
  // The axis-aligned rectangle with the two corners.
  int OverlapArea(Vec2 cornerA, Vec2 cornerB, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers) const;

  // Transforms moved by code reach their bodies before each step; queries made in between see
  // the old poses unless this is called first.
  void SyncTransforms() { SyncTransformsIn(); }
  // The same for the bodies of one object's colliders only, in time that does not grow with the world.
  void SyncTransforms(GameObject& object);

  // Steps run through the scene; tests may call Step directly.
  void PhysicsStep(float dt) override;
  void Step(float dt);
  void ObjectDestroyed(GameObject&) override {}
  // Each moving body notes its velocity once the frame's updates are done (see Rigidbody2D).
  void AfterFrame() override;

  // The last step's events, in the order they were handed out. Contact events are built only for
  // pairs that some component on either side takes, or whose kind a system asked for here.
  std::span<const ContactEvent> contactEvents() const { return contactEvents_; }
  std::span<const JointBreakEvent> jointBreaks() const { return jointBreaks_; }
  // A system that reads every pair's events of some kinds (ContactEventBit bits) asks here,
  // and says when it no longer does.
  void WantAllEvents(uint32_t kinds, bool want = true);

  b2World& world() const { return *world_; }
  b2Body* ground() const { return ground_; }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
  uint64_t stepCount() const { return steps_; }
  float lastInvDt() const { return lastInvDt_; }

  struct Impl;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  void AddBody(Rigidbody2D& b);
  void RemoveBody(Rigidbody2D& b);
  void AddStatic(Collider2D& c);
  void RemoveStatic(Collider2D& c);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void JointLost(Joint2D& j);  // its physics joint went with a body
  void BuildPendingJoints();
  void ForgetCollider(Collider2D& c);
  void SyncTransformsIn();
  void PullStatic(Collider2D& c);  // a collider without a body of its own, moved by code
  // A body whose velocity code changed between steps: its velocity is noted after the frame
  // even if it slept through the last step.
  void VelocitySet(Rigidbody2D& b);
  void SyncTransformsOut();
  void CheckJoints(float dt);
  void Report();

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Impl> impl_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  // The bodies whose velocity the frame's end notes: those awake after the last step and those
  // code gave a velocity since (a sleeping body's velocity is zero, and stays so until woken).
  std::vector<Rigidbody2D*> moving_;
  uint64_t movingRound_ = 1;  // a body listed in moving_ carries the round it was listed in
  std::vector<Collider2D*> statics_;
  std::vector<Joint2D*> joints_;
  std::vector<Handle<Joint2D>> pendingJoints_;
  std::vector<ContactEvent> contactEvents_;
  std::vector<JointBreakEvent> jointBreaks_;
  int wantedBy_[kContactEventKinds] = {};  // systems asking for each kind
  uint32_t systemEvents_ = 0;
  uint32_t matrixVersion_ = 0;
  uint64_t steps_ = 0;
  float lastInvDt_ = 50;
};

void RegisterPhysicsClasses();

}  // namespace engine
