/*
 * Turns the softness and brittleness of the object behind a collider into a hardness and a
 * ricochet chance. Both lookups go through PhysicalObjectOf, and the formulas stand apart so they
 * can be used on plain numbers.
 */
#include "weapons/Ballistics.h"

#include <algorithm>
#include <cmath>

#include "physics/PhysicalBehaviour.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/Global.h"

namespace game {

PhysicalBehaviour* Ballistics::PhysicalObjectOf(const engine::Collider2D* collider) {
  Global* g = collider ? Global::main(collider->scene()) : nullptr;
  if (!g) return nullptr;
  // The collider's own object wins over its body's, so a registered child part answers with its
  // own material.
  if (PhysicalBehaviour* p = g->FindByTransform(collider->transform())) return p;
  if (engine::Rigidbody2D* rb = collider->attachedRigidbody()) return g->FindByTransform(rb->transform());
  return nullptr;
}

// Softness 0.2 and brittleness 0.3 leave k = 0.5, a hardness of 1.125; a sum of 1 or more gives 0.
float Ballistics::HardnessOf(float softness, float brittleness) {
  float k = 1 - std::clamp(softness + brittleness, 0.0f, 1.0f);
  return 4.5f * k * k;
}

float Ballistics::Hardness(const engine::Collider2D* collider) {
  if (!collider) return 0;
  PhysicalBehaviour* p = PhysicalObjectOf(collider);
  if (!p || !p->Properties) return 0.6f;
  return HardnessOf(p->Properties->Softness, p->Properties->Brittleness);
}

float Ballistics::RicochetChance(engine::Vec2 d, engine::Vec2 n, float softness, float brittleness) {
  float s = std::clamp(softness + brittleness, 0.0f, 1.0f);
  // A graze with |d.n| = 0.3 and s = 0.002 gives 1 - (0.3 + 0.3) = 0.4. Once s reaches about
  // 0.0064 no angle can glance off.
  float x = 1 - (std::fabs(engine::Vec2::Dot(d, n)) + 150 * s);
  return x > 0.05f ? std::min(x, 1.0f) : 0.0f;
}

bool Ballistics::Ricochets(const engine::Collider2D* collider, engine::Vec2 d, engine::Vec2 n) {
  PhysicalBehaviour* p = PhysicalObjectOf(collider);
  if (!p || !p->Properties) return false;
  float chance = RicochetChance(d, n, p->Properties->Softness, p->Properties->Brittleness);
  return chance > 0 && chance > p->scene().random().Value();
}

}  // namespace game
