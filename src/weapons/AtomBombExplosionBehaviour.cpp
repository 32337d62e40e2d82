/*
 * Burns all registered objects once when enabled, then lets the drawn ring drive a trigger
 * collider. After each frame the collider is matched to the sprite's radius, and the squared
 * radius is kept in lastRadius. Trigger events compare a body's squared distance with that value
 * to decide whether the edge has reached it.
 */
#include "weapons/AtomBombExplosionBehaviour.h"

#include <algorithm>
#include <cmath>

#include "physics/PhysicalBehaviour.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/Ballistics.h"
#include "weapons/Ignition.h"
#include "weapons/ShockwaveBehaviour.h"
#include "world/TimedRemovalBehaviour.h"
#include "world/CameraShakeBehaviour.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(AtomBombExplosionBehaviour)
void AtomBombExplosionBehaviour::Describe(engine::ClassBuilder<AtomBombExplosionBehaviour>& c) {
  c.On<engine::TriggerBegin>(&AtomBombExplosionBehaviour::OnTriggerBegin);
  c.Member("ShockwaveCollider", &AtomBombExplosionBehaviour::ShockwaveCollider);
  c.Member("Removal", &AtomBombExplosionBehaviour::Removal);
  c.Member("ShockwaveRenderer", &AtomBombExplosionBehaviour::ShockwaveRenderer);
  c.Member("ShockwaveStrength", &AtomBombExplosionBehaviour::ShockwaveStrength);
  c.Member("InverseSquareLawMultiplier", &AtomBombExplosionBehaviour::InverseSquareLawMultiplier);
  c.Member("lastRadius", &AtomBombExplosionBehaviour::lastRadius, engine::kMemberNonSerialised);
}

float AtomBombExplosionBehaviour::RingRadius() const {
  const engine::SpriteRenderer* r = ShockwaveRenderer.Get();
  return r ? ShockwaveBehaviour::DrawnRadius(*r) : 0;
}

void AtomBombExplosionBehaviour::OnEnable() {
  // Enabling the object again must not burn the world a second time.
  if (burnt_) return;
  burnt_ = true;
  Global* g = Global::main(scene());
  if (!g) return;
  const Vec2 at = transform().position().xy();
  for (auto& h : g->PhysicalObjectsInWorld) {
    PhysicalBehaviour* p = h.Get();
    if (!p) continue;
    IgniteIgnoringFlammability(*p);
    float d2 = (p->transform().position().xy() - at).SqrLength();
    // Full effect within about 237 units (the root of 56250), then inverse square. At 500 units
    // the share is 0.225, so a progress of 0.2 becomes 0.2 + 0.225 * 0.8 = 0.38.
    float share = d2 > 0 ? std::min(56250.0f / d2, 1.0f) : 1.0f;
    float progress = p->BurnProgress();
    p->SetBurnProgress(progress + share * (1 - progress));
  }
}

void AtomBombExplosionBehaviour::OnAfterFrame() {
  engine::CircleCollider2D* collider = ShockwaveCollider.Get();
  if (!collider || !ShockwaveRenderer) return;
  float radius = RingRadius();
  // Small changes are skipped to spare resizing the collider, and the floor keeps its radius above
  // zero.
  if (std::fabs(collider->radius() - radius) > 0.01f) collider->SetRadius(std::max(radius, 0.01f));
  lastRadius = radius * radius;
  if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(scene()))
    shake->Shake(std::max(600 - radius, 0.0f), transform().position().xy(), 0.1f);
}

void AtomBombExplosionBehaviour::OnTriggerBegin(engine::Collider2D& other) {
  if (!ShockwaveRenderer) return;
  PhysicalBehaviour* p = Ballistics::PhysicalObjectOf(&other);
  if (!p) return;
  Vec2 v = p->transform().position().xy() - transform().position().xy();
  float a = v.SqrLength();
  // Both sides are squared: at radius 200 the band is 30000 to 50000, or distances of about 173 to
  // 224. A body rejected here is not yet marked as struck, so a later trigger can still throw it.
  if (std::fabs(lastRadius - a) > 10000) return;  // only the ring's edge strikes
  if (!struck_.insert(p->InstanceId()).second) return;
  // Blends from 1 (no falloff) to the squared distance (full inverse square). With a = 40000 and a
  // multiplier of 0.5, k is 20000.5 and a strength of 50000 gives about 2.5. Multiplying by mass
  // below makes that the change in speed for light and heavy bodies alike.
  float k = (std::max(a, 1.0f) - 1) * std::clamp(InverseSquareLawMultiplier, 0.0f, 1.0f) + 1;
  Vec2 F = v.Normalized() * (ShockwaveStrength / k);
  if (engine::Rigidbody2D* rb = p->rigidbody.Get())
    rb->AddForce(F * rb->mass(), engine::ForceMode2D::Impulse);
  p->gameObject().SendMessage(msg::Break, F);
}

}  // namespace game
