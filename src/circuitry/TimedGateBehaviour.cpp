/*
 * Opens and shuts the wires by setting the propagation delay to 0 or to -1, with a timed sequence
 * in between. A use zeroes the inherited progress t and starts Cycle(), which shuts the gate,
 * counts t up to 1 and opens it. Because isBusy and t outlive the sequence, OnEnable() and
 * OnStart() can start it again and the count goes on from where it stopped.
 */
#include "circuitry/TimedGateBehaviour.h"

#include <algorithm>

#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(TimedGateBehaviour)
void TimedGateBehaviour::Describe(engine::ClassBuilder<TimedGateBehaviour>& c) {
  using T = TimedGateBehaviour;
  c.Base<LagboxBehaviour>();
  c.Member("GreenLight", &T::GreenLight);
  c.Member("RedLight", &T::RedLight);
  c.Member("RedlightSound", &T::RedlightSound);
  c.Action({.identity = "plusDuration",
            .label = [](const T& g) { return "Increase to " + device::Number(g.DoubledDuration()) + "s"; },
            .description = "Double the duration",
            .condition = [](const T& g) { return g.CanDouble(); },
            .run = [](T& g) { g.DelayModifier *= 2; }});
  c.Action({.identity = "subDuration",
            .label = [](const T& g) { return "Decrease to " + device::Number(g.HalvedDuration()) + "s"; },
            .description = "Half the duration",
            .condition = [](const T& g) { return g.CanHalve(); },
            .run = [](T& g) { g.DelayModifier *= 0.5f; }});
  c.Action({.identity = "resetDuration",
            .label = [](const T& g) { return "Reset to " + device::Number(g.BaseDelay) + "s"; },
            .description = "Reset the duration back to 1s",
            .condition = [](const T& g) { return !device::Approximately(g.DelayModifier, 1); },
            .run = [](T& g) { g.DelayModifier = 1; }});
}

void TimedGateBehaviour::SetLights(bool green) {
  if (engine::SpriteRenderer* g = GreenLight.Get()) g->SetEnabled(green);
  if (engine::SpriteRenderer* r = RedLight.Get()) r->SetEnabled(!green);
}

void TimedGateBehaviour::OnCreate() { SetDelay(-1); }

void TimedGateBehaviour::OnStart() {
  // Green means that no count is running, not that the gate is open: it is shut until its first
  // cycle ends. This comes before the restart, which turns the light red again.
  SetLights(true);
  if (isBusy) RestartCycle();
}

void TimedGateBehaviour::OnEnable() {
  if (isBusy) RestartCycle();
}

void TimedGateBehaviour::OnDisable() {
  // Shut or open, the gate stays as it was; only the count stops.
  StopSequence(cycle_);
  // isBusy and t are left alone, as OnEnable() needs them to resume.
  cycle_ = 0;
}

void TimedGateBehaviour::RestartCycle() {
  // Enabling and starting may both get here for one busy gate; without the stop two sequences
  // would advance t.
  StopSequence(cycle_);
  cycle_ = StartSequence(Cycle());
}

void TimedGateBehaviour::OnUse() {
  if (!enabled() || isBusy) return;
  // Reset here and not in Cycle(), which must keep t when it resumes a count.
  t = 0;
  if (PhysicalBehaviour* p = Phys()) p->PlayClipOnce(RedlightSound);
  RestartCycle();
}

engine::Sequence TimedGateBehaviour::Cycle() {
  SetKnob(0);
  SetLights(false);
  isBusy = true;
  PhysicalBehaviour* p = Phys();
  // The signal that set the cycle off may still be arriving on this frame: the wires read the
  // delay as a signal arrives, so shutting at the end of the frame lets it through.
  if (p && p->ActivationPropagationDelay >= 0) co_await engine::EndOfFrame();
  SetDelay(-1);
  while (t < 1) {
    co_await engine::NextFrame();
    // With a modifier of 2, a frame of 0.02 s adds 0.01, so the count takes 2 s. The modifier is
    // read on each frame, so changing it affects a running count; zero or less ends the count
    // instead of dividing by it.
    t = DelayModifier > 0 ? t + time().deltaTime / DelayModifier : 1;
    SetKnob(std::min(t, 1.0f) * 180);
  }
  SetLights(true);
  SetDelay(0);
  isBusy = false;
  SetKnob(180);
  if (PhysicalBehaviour* q = Phys()) q->PlayClipOnce(Ding);
  cycle_ = 0;
}

}  // namespace game
