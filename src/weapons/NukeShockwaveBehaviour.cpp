/*
 * Grows a ring over Duration, darkens its sprite and raises smoke where its rim meets obstacles.
 * OnEnable records the starting size and colour and shifts the object away from nearby surfaces.
 * OnFrame then sets scale, colour and currentProgress, which OnPhysicsStep uses to decide how many
 * rays to cast around the rim. When time runs out the component disables itself, leaving the
 * object at its last size.
 */
#include "weapons/NukeShockwaveBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(NukeShockwaveBehaviour)
void NukeShockwaveBehaviour::Describe(engine::ClassBuilder<NukeShockwaveBehaviour>& c) {
  c.Member("Duration", &NukeShockwaveBehaviour::Duration);
  c.Member("SizeMultiplier", &NukeShockwaveBehaviour::SizeMultiplier);
  c.Member("GrowingCurve", &NukeShockwaveBehaviour::GrowingCurve);
  c.Member("Renderer", &NukeShockwaveBehaviour::Renderer);
  c.Member("ParticleSystem", &NukeShockwaveBehaviour::ParticleSystem);
  c.Member("RayCount", &NukeShockwaveBehaviour::RayCount);
  c.Member("ShockwaveEffectMask", &NukeShockwaveBehaviour::ShockwaveEffectMask);
  c.Member("PushAwayDistance", &NukeShockwaveBehaviour::PushAwayDistance);
  c.Member("RangeFragment", &NukeShockwaveBehaviour::RangeFragment);
  c.Member("DoShockwaveSmoke", &NukeShockwaveBehaviour::DoShockwaveSmoke);
  c.Member("startSize", &NukeShockwaveBehaviour::startSize, engine::kMemberNonSerialised);
  c.Member("startColor", &NukeShockwaveBehaviour::startColor, engine::kMemberNonSerialised);
  c.Member("currentRange", &NukeShockwaveBehaviour::currentRange, engine::kMemberNonSerialised);
  c.Member("currentProgress", &NukeShockwaveBehaviour::currentProgress, engine::kMemberNonSerialised);
  c.Member("timer", &NukeShockwaveBehaviour::timer, engine::kMemberNonSerialised);
}

namespace {
Vec2 DirectionAt(float degrees) {
  float a = degrees * 0.017453293f;
  return {std::cos(a), std::sin(a)};
}
}  // namespace

void NukeShockwaveBehaviour::OnEnable() {
  // Enabling again must not take the grown size and darkened colour as the starting ones.
  if (started_) return;
  started_ = true;
  startSize = transform().localScale().x;
  if (engine::SpriteRenderer* r = Renderer.Get()) startColor = r->color;
  if (!DoShockwaveSmoke) return;
  // Step back from walls and floors so the ring starts clear of them.
  auto& physics = scene().System<engine::PhysicsWorld>();
  for (int i = 0; i < 8; ++i) {
    Vec2 dir = DirectionAt(static_cast<float>(i) * 45);
    engine::RaycastHit2D hit =
        physics.Raycast(transform().position().xy(), dir, PushAwayDistance, ShockwaveEffectMask.value);
    // Each hit moves the object until that surface is PushAwayDistance away: with 10 and a hit at
    // 3 it moves back 7. The next ray starts from the new position, so the order of directions
    // affects the result.
    if (hit) transform().SetPosition(transform().position().xy() - dir * (PushAwayDistance - hit.distance));
  }
}

void NukeShockwaveBehaviour::OnFrame() {
  timer += time().deltaTime;
  // A zero duration counts as finished at once and avoids dividing by zero.
  float t = Duration > 0 ? timer / Duration : 1;
  float s = GrowingCurve.Evaluate(t) * SizeMultiplier + startSize;
  transform().SetLocalScale({s, s, transform().localScale().z});
  if (engine::SpriteRenderer* r = Renderer.Get()) {
    // The last frame can pass 1, so the colour blend is limited; it ends in opaque black.
    float k = std::clamp(t, 0.0f, 1.0f);
    r->color = {startColor.r * (1 - k), startColor.g * (1 - k), startColor.b * (1 - k),
                startColor.a + (1 - startColor.a) * k};
  }
  currentRange = s;
  currentProgress = t;
  if (timer > Duration) SetEnabled(false);
}

void NukeShockwaveBehaviour::OnPhysicsStep() {
  if (!DoShockwaveSmoke) return;
  engine::SpriteRenderer* r = Renderer.Get();
  engine::ParticleSystem* smoke = ParticleSystem.Get();
  if (!r || !r->sprite || !smoke) return;
  // Half the sprite's width in world units, taken as positive even when mirrored.
  float R = r->sprite->size().x * std::fabs(r->transform().lossyScale().x) * 0.5f;
  // The ray count grows with the ring: at progress 0.25 and RayCount 64 it is 16, and never below
  // 1.
  int n = std::max(static_cast<int>(std::ceil(currentProgress * static_cast<float>(RayCount))), 1);
  auto& physics = scene().System<engine::PhysicsWorld>();
  const Vec2 centre = transform().position().xy();
  for (int i = 0; i < n; ++i) {
    Vec2 dir = DirectionAt(static_cast<float>(i) / static_cast<float>(n) * 360);
    // Only the outer band is probed: with a radius of 20 and RangeFragment 2, rays run from 18 to
    // 20.
    engine::RaycastHit2D hit =
        physics.Raycast(centre + dir * (R - RangeFragment), dir, RangeFragment, ShockwaveEffectMask.value);
    if (!hit) continue;
    // The smoke simulates in world space: move the emitter to the hit and let one puff go.
    smoke->transform().SetPosition(hit.point);
    smoke->Emit(1);
  }
}

}  // namespace game
