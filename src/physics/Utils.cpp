/*
 * Implements the shared helpers for hierarchy names, outlines, capturable types and lasers. A
 * laser path is built in two layers: MaterialAwareRaycast finds the first thing that stops the
 * ray, and GetLaserEndPoint calls it once per segment, turning the direction at each reflecting
 * object. Physical objects are found through the scene's Global.
 */
#include "physics/Utils.h"

#include <algorithm>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Perlin.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"

namespace game {

using engine::Vec2;

// Swapping the arguments gives the second component a value of its own from the same noise; where
// x equals y the two components are equal. A noise of 0.75 maps to 0.5.
engine::Vec3 Utils::GetPerlin2Mapped(float x, float y) {
  return {2 * engine::Perlin::Noise(x, y) - 1, 2 * engine::Perlin::Noise(y, x) - 1, 0};
}

std::string Utils::GetHierarchyPath(const engine::Transform& t) {
  std::vector<const engine::GameObject*> chain;
  // Stops at the object without a parent, so the root is left out. For Arm under Body under World
  // the chain is Arm, Body, and reading it backwards gives "Body/Arm".
  for (const engine::GameObject* o = &t.gameObject(); o && o->parent(); o = o->parent()) chain.push_back(o);
  if (chain.empty()) return t.gameObject().name;
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += "/";
    out += (*it)->name;
  }
  return out;
}

engine::SpriteRenderer* Utils::GetOutlineSprite(const engine::Transform& t) {
  // Looks at direct children only, and the first one named "Outline" decides: if it has no
  // SpriteRenderer the result is null.
  for (engine::GameObject* child : t.gameObject().children())
    if (child->name == "Outline") return child->GetComponent<engine::SpriteRenderer>();
  return nullptr;
}

int Utils::OutlineOrder(int tier, int objectOrder) {
  // The clamp keeps the tiers apart: frozen outlines end at 1.8 billion and selected ones start at
  // 1.9 billion. The highest sum, 2.1 billion, still fits an int.
  return tier + std::clamp(objectOrder, -100'000'000, 100'000'000);
}

bool Utils::IsSerialisableType(std::string_view n) {
  // Arrays at any depth are looked through to their element.
  while (n.starts_with("array of ")) n.remove_prefix(9);
  static constexpr std::string_view plain[] = {"integer",  "number",    "bool",       "text",
                                               "enum",     "2-vector",  "3-vector",   "colour",
                                               "limit",    "unique id", "sharp axis", "physics material",
                                               "rectangle"};
  for (auto p : plain)
    if (n == p) return true;
  return false;
}

Utils::LaserHit Utils::MaterialAwareRaycast(engine::Scene& scene, Vec2 origin, Vec2 dir, float maxDistance,
                                            uint32_t layers, int maxSteps) {
  LaserHit result;
  result.point = origin;
  engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();
  const Global* global = Global::main(scene);
  // A loop rather than recursion: each pass-through starts a new cast just beyond the hit.
  for (; maxDistance > 0 && maxSteps > 0; --maxSteps) {
    engine::RaycastHit2D hit = world.Raycast(origin, dir, maxDistance, layers);
    if (!hit || !hit.transform) {
      result.point = origin + dir * maxDistance;
      return result;
    }
    // Without a Global, or for a collider whose transform is not registered, p is null and the ray
    // stops there. GetLaserEndPoint relies on that null to end the path.
    PhysicalBehaviour* p = global ? global->FindByTransform(*hit.transform) : nullptr;
    if (p && !p->AbsorbsLasers) {
      // Starting exactly at the hit could find the same surface again. The step measures 0.01 only
      // when dir has unit length.
      origin = hit.point + dir * 0.01f;
      maxDistance -= hit.distance;
      result.point = origin;
      continue;
    }
    result.hit = hit;
    result.physicalBehaviour = p;
    result.point = hit.point;
    return result;
  }
  // Gave up (steps or distance used up): no hit, at the last origin.
  result.point = origin;
  return result;
}

void Utils::GetLaserEndPoint(engine::Scene& scene, Vec2 origin, Vec2 dir, std::vector<LaserHit>& list,
                             uint32_t layers, float maximumDistance, int maxIterations) {
  // Entries already in list count towards the limit, so the list should be empty for a full path.
  while (static_cast<int>(list.size()) < maxIterations) {
    LaserHit r = MaterialAwareRaycast(scene, origin, dir, maximumDistance, layers, 8);
    if (r.hit && !r.physicalBehaviour) {
      list.push_back(r);
      return;
    }
    if (r.hit) {
      list.push_back(r);
      if (!r.physicalBehaviour->ReflectsLasers) return;
      Vec2 n = r.hit->normal;
      // Mirrors dir about the surface: (1, -1) on a floor with normal (0, 1) has a dot product of
      // -1 and becomes (1, 1).
      dir = dir - n * (2 * Vec2::Dot(dir, n));
      origin = r.hit->point;
      maximumDistance -= r.hit->distance;
      maxIterations = 64;
      continue;
    }
    // An entry with an empty hit closes the path at the end of the remaining distance.
    list.push_back({std::nullopt, nullptr, origin + dir.Normalized() * maximumDistance});
    return;
  }
}

}  // namespace game
