/*
 * Limits spawning in stages: Admit weighs a request by its body count and answers now, later or
 * refused, NextDue hands back queued requests as the frame's budget allows, and Place shifts a
 * finished object off an occupied spot. BeginFrame has to run once a frame, because Admit and
 * NextDue draw on the same spent_ count and Tell compares against the frame number it advances.
 * Queued bodies are counted towards the world limit in advance, so accepted requests cannot
 * together promise more than it allows.
 */
#include "catalog/CrowdGuard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;

namespace {
enum Reason { kRoom, kCap, kQueue };

GameObject& RootOf(GameObject& o) {
  GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}
}  // namespace

// Walks the node tree with an explicit stack and counts components whose class is, or derives
// from, the rigid body class. Components without a class add nothing.
int CrowdGuard::BodiesIn(const engine::Template& t) {
  const engine::ComponentClass& body = engine::Rigidbody2D::StaticClass();
  int n = 0;
  std::vector<const engine::TemplateNode*> open{&t.root};
  while (!open.empty()) {
    const engine::TemplateNode* node = open.back();
    open.pop_back();
    for (const auto& c : node->components) n += c.cls && c.cls->IsA(body);
    for (const auto& child : node->children) open.push_back(&child);
  }
  return std::max(n, 1);
}

void CrowdGuard::BeginFrame() {
  ++frame_;
  spent_ = 0;
}

int CrowdGuard::WaitingBodies() const {
  int n = 0;
  for (const Waiting& w : queue_) n += w.bodies;
  return n;
}

// The reason indexes toldFrame_, so a new Reason needs another slot there. The slots start at -1
// and frame_ at 0, which lets a refusal before the first BeginFrame still be told.
void CrowdGuard::Tell(const engine::Scene& scene, int reason, const std::string& text) {
  if (toldFrame_[reason] == frame_) return;  // one of each a frame: a flood of refusals is one message
  toldFrame_[reason] = frame_;
  NotificationControllerBehaviour::Show(scene, text);
}

CrowdGuard::Verdict CrowdGuard::Admit(engine::Scene& scene, const Waiting& spawn) {
  const engine::PhysicsWorld* world = scene.FindSystem<engine::PhysicsWorld>();
  const int live = world ? world->bodyCount() : 0;
  // Reaching the limit exactly is allowed: with 2490 live or waiting and a limit of 2500, a spawn
  // of 10 passes and one of 15 is refused.
  if (live + WaitingBodies() + spawn.bodies > limits.maxLiveBodies) {
    ++refusedCap_;
    Tell(scene, kCap, "Too many objects: " + spawn.asset + " was not spawned");
    return Verdict::Refused;
  }
  // Something of more bodies than a whole frame's budget still goes, alone in its frame.
  if (queue_.empty() && (spent_ == 0 || spent_ + spawn.bodies <= limits.bodiesPerFrame)) {
    spent_ += spawn.bodies;
    return Verdict::Now;
  }
  // With 40 of 48 bodies spent, a spawn of 15 ends up here. A following spawn of 1 would fit the
  // budget but queues too, because the queue is no longer empty, which keeps the order of
  // requests.
  if (static_cast<int>(queue_.size()) >= limits.maxWaiting) {
    ++refusedCap_;
    Tell(scene, kQueue, "Spawning too fast: " + spawn.asset + " was not spawned");
    return Verdict::Refused;
  }
  // Nothing is added to spent_ yet; NextDue charges the bodies in the frame that releases them.
  queue_.push_back(spawn);
  return Verdict::Later;
}

bool CrowdGuard::Full(engine::Scene& scene, const std::string& what) {
  const engine::PhysicsWorld* world = scene.FindSystem<engine::PhysicsWorld>();
  if (!world || world->bodyCount() + WaitingBodies() < limits.maxLiveBodies) return false;
  ++refusedCap_;
  Tell(scene, kCap, "Too many objects: " + what + " was not spawned");
  return true;
}

bool CrowdGuard::NextDue(Waiting& out) {
  if (queue_.empty()) return false;
  const Waiting& next = queue_.front();
  // Same budget rule as in Admit: an oversized spawn goes only when nothing has been spent this
  // frame. A front entry that does not fit holds back smaller ones behind it.
  if (spent_ > 0 && spent_ + next.bodies > limits.bodiesPerFrame) return false;
  spent_ += next.bodies;
  out = next;
  queue_.pop_front();
  return true;
}

// Expects a root object, since its own colliders are recognised by comparing their root with it.
// An object with no solid colliders is accepted where it is; on failure it is left unmoved for the
// caller to deal with.
bool CrowdGuard::Place(GameObject& object, const std::string& asset) {
  std::vector<Collider2D*> own = object.GetComponentsInChildren<Collider2D>();
  own.erase(std::remove_if(own.begin(), own.end(), [](Collider2D* c) { return c->isTrigger(); }), own.end());
  if (own.empty()) return true;
  auto& world = object.scene().System<engine::PhysicsWorld>();
  world.SyncTransforms();  // earlier spawns of this frame may have been moved
  engine::Bounds2D box = own.front()->bounds();
  for (Collider2D* c : own) {
    const engine::Bounds2D b = c->bounds();
    box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)};
    box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)};
  }

  std::array<Collider2D*, 64> found;
  auto taken = [&](Vec2 offset, bool byAnything) {
    // Shrunk a little, so neighbours that only touch along an edge do not count.
    const Vec2 inset{0.02f, 0.02f};
    const int n = world.OverlapArea(box.min + offset + inset, box.max + offset - inset, found);
    for (int i = 0; i < n; ++i) {
      Collider2D* c = found[i];
      if (c->isTrigger() || &RootOf(c->gameObject()) == &object) continue;
      if (byAnything) return true;
      // Static and kinematic colliders are passed over here, so at the original spot only dynamic
      // bodies block.
      const engine::Rigidbody2D* rb = c->attachedRigidbody();
      if (rb && rb->bodyType() == engine::RigidbodyType2D::Dynamic) return true;
    }
    return false;
  };
  if (!taken({}, false)) return true;

  // Spots on a grid of the object's own size, ring by ring, nearest first (higher first on a
  // tie, so a pile grows upwards before it spreads into the floor).
  const Vec2 step{box.max.x - box.min.x + 0.05f, box.max.y - box.min.y + 0.05f};
  // Ring r adds 8r spots, so the default 6 rings try at most 168.
  for (int ring = 1; ring <= limits.searchRings; ++ring) {
    std::vector<Vec2> spots;
    for (int i = -ring; i <= ring; ++i)
      for (int j = -ring; j <= ring; ++j)
        if (std::max(std::abs(i), std::abs(j)) == ring) spots.push_back({i * step.x, j * step.y});
    // For an object 2 wide and 1 high the steps are 2.05 and 1.05, so ring 1 tries above, then
    // below, then the sides and last the corners.
    std::sort(spots.begin(), spots.end(), [](Vec2 a, Vec2 b) {
      const float da = a.x * a.x + a.y * a.y, db = b.x * b.x + b.y * b.y;
      return da != db ? da < db : a.y > b.y;
    });
    for (Vec2 offset : spots) {
      if (taken(offset, true)) continue;
      engine::Vec3 p = object.transform().position();
      object.transform().SetPosition({p.x + offset.x, p.y + offset.y, p.z});
      // Pushes the new position to the physics world at once, so later overlap queries see the
      // object where it now stands.
      world.SyncTransforms();
      return true;
    }
  }
  ++refusedRoom_;
  Tell(object.scene(), kRoom, "No room to spawn " + asset + " here");
  return false;
}

}  // namespace game
