/*
 * Re-rolls the object's local angle, length and mirroring at the start, and again whenever the
 * summed frame time reaches Interval.
 */
#include "weapons/BoltFlickerBehaviour.h"

#include "platform/Random.h"
#include "platform/Scene.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(BoltFlickerBehaviour)
void BoltFlickerBehaviour::Describe(engine::ClassBuilder<BoltFlickerBehaviour>& c) {
  c.Member("Interval", &BoltFlickerBehaviour::Interval);
  c.Member("LengthRange", &BoltFlickerBehaviour::LengthRange);
  c.Member("timer", &BoltFlickerBehaviour::timer, engine::kMemberNonSerialised);
}

void BoltFlickerBehaviour::OnFrame() {
  timer += time().deltaTime;
  if (timer < Interval) return;
  // Time beyond Interval is dropped, so a slow frame causes one flicker and not several.
  timer = 0;
  Flicker();
}

void BoltFlickerBehaviour::Flicker() {
  auto& r = scene().random();
  float length = r.Range(LengthRange.x, LengthRange.y);
  transform().SetLocalRotation(r.Range(0.0f, 360.0f));
  // A negative y scale mirrors the bolt about its length.
  transform().SetLocalScale({length, r.Value() < 0.5f ? -1.0f : 1.0f, 1});
}

}  // namespace game
