/*
 * Drives the wave from one timer. Each frame OnFrame turns it into progress, scale and fade, and
 * publishes currentRange and currentProgress. Each physics step OnPhysicsStep uses that progress
 * and the sprite's scaled size to place smoke. OnEnable has to come first, because it stores the
 * starting size and colour that the frame step builds on.
 */
#include "weapons/ShockwaveBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/NukeShockwaveBehaviour.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(ShockwaveBehaviour)
void ShockwaveBehaviour::Describe(engine::ClassBuilder<ShockwaveBehaviour>& c) {
  c.Member("Duration", &ShockwaveBehaviour::Duration);
  c.Member("SizeMultiplier", &ShockwaveBehaviour::SizeMultiplier);
  c.Member("GrowingCurve", &ShockwaveBehaviour::GrowingCurve);
  c.Member("Renderer", &ShockwaveBehaviour::Renderer);
  c.Member("DarkenSprite", &ShockwaveBehaviour::DarkenSprite);
  c.Member("RemoveWhenDone", &ShockwaveBehaviour::RemoveWhenDone);
  c.Member("ParticleSystem", &ShockwaveBehaviour::ParticleSystem);
  c.Member("RayCount", &ShockwaveBehaviour::RayCount);
  c.Member("ShockwaveEffectMask", &ShockwaveBehaviour::ShockwaveEffectMask);
  c.Member("PushAwayDistance", &ShockwaveBehaviour::PushAwayDistance);
  c.Member("RangeFragment", &ShockwaveBehaviour::RangeFragment);
  c.Member("DoShockwaveSmoke", &ShockwaveBehaviour::DoShockwaveSmoke);
  // Run-time state from here down, flagged non-serialised; the members above are settings.
  c.Member("startSize", &ShockwaveBehaviour::startSize, engine::kMemberNonSerialised);
  c.Member("startColor", &ShockwaveBehaviour::startColor, engine::kMemberNonSerialised);
  c.Member("currentRange", &ShockwaveBehaviour::currentRange, engine::kMemberNonSerialised);
  c.Member("currentProgress", &ShockwaveBehaviour::currentProgress, engine::kMemberNonSerialised);
  c.Member("timer", &ShockwaveBehaviour::timer, engine::kMemberNonSerialised);
}

SANDBOX_DEFINE_COMPONENT(NukeShockwaveBehaviour)
void NukeShockwaveBehaviour::Describe(engine::ClassBuilder<NukeShockwaveBehaviour>& c) {
  c.Base<ShockwaveBehaviour>();
}

namespace {
// Unit vector for an angle counted anticlockwise from +x: 0 gives (1, 0), 90 gives (0, 1).
Vec2 DirectionAt(float degrees) {
  float a = degrees * 0.017453293f;
  return {std::cos(a), std::sin(a)};
}
}  // namespace

// The absolute scale keeps the radius positive for a mirrored sprite: 2 units wide at scale -3
// gives 3. Without a sprite it is 0.
float ShockwaveBehaviour::DrawnRadius(const engine::SpriteRenderer& r) {
  if (!r.sprite) return 0;
  return r.sprite->size().x * std::fabs(r.transform().lossyScale().x) * 0.5f;
}

// Null both for an empty handle and for another kind of renderer, so callers need one check.
engine::SpriteRenderer* ShockwaveBehaviour::AsSpriteRenderer() const {
  return dynamic_cast<engine::SpriteRenderer*>(Renderer.Get());
}

void ShockwaveBehaviour::OnEnable() {
  // First enable only: a second pass would take the grown scale for startSize and push the object
  // away again.
  if (started_) return;
  started_ = true;
  startSize = transform().localScale().x;
  if (DarkenSprite) {
    if (engine::SpriteRenderer* r = AsSpriteRenderer()) startColor = r->color;
  } else if (engine::Renderer* r = Renderer.Get()) {
    r->SetEnabled(false);
  }
  if (!DoShockwaveSmoke) return;
  // Step back from walls and floors so the ring starts clear of them.
  auto& physics = scene().System<engine::PhysicsWorld>();
  // The position is read afresh for each of the eight directions, so pushes add up. With
  // PushAwayDistance 10 and a hit at 4, the object moves back 6 and ends 10 from that surface
  // along the ray.
  for (int i = 0; i < 8; ++i) {
    Vec2 dir = DirectionAt(static_cast<float>(i) * 45);
    engine::RaycastHit2D hit =
        physics.Raycast(transform().position().xy(), dir, PushAwayDistance, ShockwaveEffectMask.value);
    if (hit) transform().SetPosition(transform().position().xy() - dir * (PushAwayDistance - hit.distance));
  }
}

void ShockwaveBehaviour::OnFrame() {
  timer += time().deltaTime;
  // A Duration of zero or less counts as finished at once and avoids the division.
  float t = Duration > 0 ? timer / Duration : 1;
  // With the default curve and multiplier and a startSize of 1, halfway through gives 0.5 * 5 + 1
  // = 3.5.
  float s = GrowingCurve.Evaluate(t) * SizeMultiplier + startSize;
  transform().SetLocalScale({s, s, transform().localScale().z});
  if (!DarkenSprite) {
    if (engine::Renderer* r = Renderer.Get()) r->propertyBlock().SetFloat("_Intensity", 0.1f * (1 - t));
  } else if (engine::SpriteRenderer* r = AsSpriteRenderer()) {
    // At k = 0.5 the colour channels are halved and an alpha of 0.5 becomes 0.75.
    float k = std::clamp(t, 0.0f, 1.0f);  // towards opaque black
    r->color = {startColor.r * (1 - k), startColor.g * (1 - k), startColor.b * (1 - k),
                startColor.a + (1 - startColor.a) * k};
  }
  // Stored before the end check, so a wave that merely stops still shows its last range and
  // progress to readers.
  currentRange = s;
  currentProgress = t;
  if (timer <= Duration) return;
  if (RemoveWhenDone)
    scene().Destroy(&gameObject());
  else
    SetEnabled(false);
}

void ShockwaveBehaviour::OnPhysicsStep() {
  if (!DoShockwaveSmoke) return;
  engine::SpriteRenderer* r = AsSpriteRenderer();
  engine::ParticleSystem* smoke = ParticleSystem.Get();
  if (!r || !r->sprite || !smoke) return;
  float R = DrawnRadius(*r);
  // The ray count grows with the wave: 256 rays at progress 0.25 gives 64, and at progress 0 one
  // ray is still cast.
  int n = std::max(static_cast<int>(std::ceil(currentProgress * static_cast<float>(RayCount))), 1);
  auto& physics = scene().System<engine::PhysicsWorld>();
  const Vec2 centre = transform().position().xy();
  for (int i = 0; i < n; ++i) {
    Vec2 dir = DirectionAt(static_cast<float>(i) / static_cast<float>(n) * 360);
    // Searches only the band just inside the edge, so surfaces the wave has left behind give no
    // more smoke. With R 30 and RangeFragment 10 the ray runs from 20 to 30; with R 4 it starts 6
    // units on the other side of the centre.
    engine::RaycastHit2D hit =
        physics.Raycast(centre + dir * (R - RangeFragment), dir, RangeFragment, ShockwaveEffectMask.value);
    if (!hit) continue;
    // The smoke simulates in world space: move the emitter to the hit and let one puff go.
    smoke->transform().SetPosition(hit.point);
    smoke->Emit(1);
  }
}

}  // namespace game
