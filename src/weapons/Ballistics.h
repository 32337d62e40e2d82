#pragma once
// Material rules a bullet meets: how much speed an object takes per step inside it, and whether
// a hit glances off.
#include "platform/Math.h"

namespace engine {
class Collider2D;
}

namespace game {

class PhysicalBehaviour;

struct Ballistics {
  // The registered physical object a collider belongs to (its own object's, else its body's).
  static PhysicalBehaviour* PhysicalObjectOf(const engine::Collider2D* collider);
  // 0 for no collider, 0.6 for one that is not a physical object, else
  // 4.5 (1 - clamp(softness + brittleness))^2.
  static float Hardness(const engine::Collider2D* collider);
  static float HardnessOf(float softness, float brittleness);
  // x = 1 - (|d.n| + 150 s); glances off when x > 0.05 and x beats the random draw.
  static float RicochetChance(engine::Vec2 direction, engine::Vec2 normal, float softness, float brittleness);
  static bool Ricochets(const engine::Collider2D* collider, engine::Vec2 direction, engine::Vec2 normal);
};

}  // namespace game
