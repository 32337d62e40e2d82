#pragma once
// Makes explosions, in two kinds: fragmentation (rays of fragments in every direction that hit,
// push and set other explosives off, plus blast marks) and pulse (a radial push falling off
// linearly to the edge, which may break what it reaches). All effects are applied within the
// call.
#include "platform/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct ExplosionCreator {
  static void CreateFragmentationExplosion(engine::Scene& scene, unsigned rayCount, engine::Vec2 position,
                                           float range, float fragmentForce, bool particleAndSound = true,
                                           bool big = false);
  static void CreatePulseExplosion(engine::Scene& scene, engine::Vec2 position, float force, float range,
                                   bool soundAndEffects = true, bool breakObjects = true);
  static void FragmentationRay(engine::Scene& scene, unsigned index, unsigned rayCount, engine::Vec2 position,
                               float range, float fragmentForce);

  // Spawns a resource object at a point with no rotation; null (logged) when it cannot be loaded.
  static engine::GameObject* Spawn(engine::Scene& scene, const char* resourcePath, engine::Vec2 position);
};

}  // namespace game
