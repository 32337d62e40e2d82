/*
 * Sends pulses from a looping sequence and, separately, swings a hand on each frame; both take
 * their speed from Tempo(). Apply() is the one place that starts the sequence, and it stops the
 * old one first, so two never tick at once. It also zeroes the timer the hand follows, which makes
 * swing and pulses begin together.
 */
#include "circuitry/MetronomeBehaviour.h"

#include <algorithm>
#include <cmath>

#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Perlin.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MetronomeBehaviour)
void MetronomeBehaviour::Describe(engine::ClassBuilder<MetronomeBehaviour>& c) {
  using M = MetronomeBehaviour;
  c.Member("BaseTempo", &M::BaseTempo);
  c.Member("TempoModifier", &M::TempoModifier);
  c.Member("HandCurve", &M::HandCurve);
  c.Member("Hand", &M::Hand);
  c.Member("phys", &M::phys);
  c.Member("TickAngleBound", &M::TickAngleBound);
  c.Member("Tick", &M::Tick);
  c.Member("timer", &M::timer);
  c.Member("seed", &M::seed);
  c.Member("Activated", &M::Activated);
  c.Handle(msg::Use, &M::OnUse);
  c.Action({.identity = "speedMetronomeUp",
            .label = [](const M& m) { return "Speed up to " + device::Number(m.DoubledTempo()) + " Hz"; },
            .description = "Double the metronome frequency",
            .condition = [](const M& m) { return m.DoubledTempo() <= MaximumTempo; },
            .run = [](M& m) { m.TempoModifier *= 2; }});
  // The limit itself is refused: at a base of 1 Hz, 0.5 can still go down to 0.25, but 0.25 cannot
  // go to 0.125.
  c.Action({.identity = "slowMetronomeDown",
            .label = [](const M& m) { return "Slow down to " + device::Number(m.HalvedTempo()) + " Hz"; },
            .description = "Half the metronome frequency",
            .condition = [](const M& m) { return m.HalvedTempo() > MinimumTempo; },
            .run = [](M& m) { m.TempoModifier *= 0.5f; }});
  c.Action({.identity = "resetMetronome",
            .label = [](const M& m) { return "Reset to " + device::Number(m.BaseTempo) + " Hz"; },
            .description = "Reset the metronome frequency back to 1 Hz",
            .condition = [](const M& m) { return !device::Approximately(m.TempoModifier, 1); },
            .run = [](M& m) { m.TempoModifier = 1; }});
}

// Charge blends in a noise factor, at full weight from a charge of 20. With noise 0.5 the factor
// is 12.5 at charge 20 and 6.75 at charge 10. The final clamp keeps the result above zero, which
// the waits in Ticking() divide by.
float MetronomeBehaviour::Tempo() {
  float m = 1;
  const PhysicalBehaviour* p = device::Phys(*this, phys);
  const float charge = p ? p->Charge() : 0;
  if (charge > 0.01f) {
    const float noise = engine::Perlin::Noise(seed, static_cast<float>(time().time) * 4);
    m = (25 * noise - 1) * engine::mathf::Clamp(charge * 0.05f, 0, 1) + 1;
  }
  return engine::mathf::Clamp(m * BaseTempo * TempoModifier, MinimumTempo, MaximumTempo);
}

void MetronomeBehaviour::OnStart() {
  seed = scene().random().Value() * 1000;
  Apply();
}

void MetronomeBehaviour::OnUse(const ActivationPropagation& signal) {
  // A signal that already passed through this object is dropped; otherwise a loop of wires would
  // let its own tick switch it off.
  if (!enabled() || signal.Contains(&gameObject().root())) return;
  Activated = !Activated;
  Apply();
}

void MetronomeBehaviour::Apply() {
  StopSequence(ticking_);
  ticking_ = 0;
  if (!Activated) return;
  timer = 0;
  ticking_ = StartSequence(Ticking());
}

engine::Sequence MetronomeBehaviour::Ticking() {
  for (;;) {
    // Half a period passes on either side of the pulse: at 1 Hz the first tick comes after 0.5 s,
    // the next ones 1 s apart. The tempo is read anew for each half, so a change waits for the
    // current half to end.
    co_await engine::Seconds(0.5 / Tempo());
    device::SendToSelf(*this, msg::IsolatedActivation);
    if (PhysicalBehaviour* p = device::Phys(*this, phys)) p->PlayClipOnce(Tick);
    co_await engine::Seconds(0.5 / Tempo());
  }
}

void MetronomeBehaviour::OnFrame() {
  const float dt = time().deltaTime;
  // Counts beats, not seconds, so a change of tempo alters the speed of the swing without a jump.
  timer += dt * Tempo();
  // Maps the curve's 0..1 to both sides of upright: with a bound of 11, 0.75 gives 5.5 degrees.
  const float target =
      Activated ? engine::mathf::Clamp01(HandCurve(timer)) * 2 * TickAngleBound - TickAngleBound : 0;
  if (engine::GameObject* hand = Hand.Get()) {
    const float angle = hand->transform().localRotation();
    const float delta = engine::mathf::DeltaAngle(angle, target);
    if (delta == 0) return;
    // Eased towards the target; never past it, however long the frame. A hand at rest settles
    // on its target instead of creeping towards it for ever.
    const float next = std::fabs(delta) < 0.01f ? target : angle + std::min(dt * 6, 1.0f) * delta;
    hand->transform().SetLocalRotation(next);
  }
}

void MetronomeBehaviour::OnDisable() {
  // Cleared too, so enabling the metronome again leaves it silent until the next use.
  Activated = false;
  StopSequence(ticking_);
  ticking_ = 0;
}

}  // namespace game
