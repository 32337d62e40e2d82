/*
 * Delays signals by setting its object's ActivationPropagationDelay to DelayModifier, in seconds;
 * the rest of the code only displays the wait. Use sets t to 0 and starts Progress, which raises t
 * to 1 over the delay, turns the knob from 0 to 180 degrees and plays Ding at the end. OnFrame
 * sets the knob from the same t. The ids of started displays are kept in running_ so that
 * OnDisable can stop them.
 */
#include "circuitry/LagboxBehaviour.h"

#include <algorithm>

#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(LagboxBehaviour)
void LagboxBehaviour::Describe(engine::ClassBuilder<LagboxBehaviour>& c) {
  using L = LagboxBehaviour;
  c.Member("BaseDelay", &L::BaseDelay);
  c.Member("DelayModifier", &L::DelayModifier);
  c.Member("Knob", &L::Knob);
  c.Member("phys", &L::phys);
  c.Member("Ding", &L::Ding);
  c.Member("isBusy", &L::isBusy);
  c.Member("t", &L::t);
  c.Handle(msg::Use, &L::OnUse);
  c.Action({.identity = "plusDelay",
            .label = [](const L& l) { return "Increase to " + device::Number(l.DoubledDuration()) + "s"; },
            .description = "Double the lagbox delay",
            .condition = [](const L& l) { return l.OffersDelayButtons() && l.CanDouble(); },
            .run =
                [](L& l) {
                  // The new delay has to be handed on at once, because the object keeps its own
                  // copy and nothing here refreshes it per frame.
                  l.DelayModifier *= 2;
                  l.SetDelay(l.DelayModifier);
                }});
  c.Action({.identity = "subDelay",
            .label = [](const L& l) { return "Decrease to " + device::Number(l.HalvedDuration()) + "s"; },
            .description = "Half the lagbox delay",
            .condition = [](const L& l) { return l.OffersDelayButtons() && l.CanHalve(); },
            .run =
                [](L& l) {
                  l.DelayModifier *= 0.5f;
                  l.SetDelay(l.DelayModifier);
                }});
  c.Action(
      {.identity = "resetDelay",
       .label = [](const L& l) { return "Reset to " + device::Number(l.BaseDelay) + "s"; },
       .description = "Reset the lagbox delay back to 1s",
       .condition =
           [](const L& l) { return l.OffersDelayButtons() && !device::Approximately(l.DelayModifier, 1); },
       .run =
           [](L& l) {
             l.DelayModifier = 1;
             l.SetDelay(1);
           }});
}

PhysicalBehaviour* LagboxBehaviour::Phys() { return device::Phys(*this, phys); }

void LagboxBehaviour::SetDelay(float seconds) {
  if (PhysicalBehaviour* p = Phys()) p->ActivationPropagationDelay = seconds;
}

void LagboxBehaviour::SetKnob(float degrees) {
  engine::GameObject* k = Knob.Get();
  // Both Progress and OnFrame set the knob, so an unchanged angle is skipped.
  if (k && k->transform().localRotation() != degrees) k->transform().SetLocalRotation(degrees);
}

void LagboxBehaviour::StopDisplays() {
  for (engine::SequenceId id : running_) StopSequence(id);
  running_.clear();
}

void LagboxBehaviour::OnStart() {
  SetDelay(DelayModifier);
  // Both isBusy and t are saved with the object, so a display caught midway goes on from its saved
  // t instead of starting over as OnUse does.
  if (isBusy) running_.push_back(StartSequence(Progress()));
}

void LagboxBehaviour::OnEnable() { SetDelay(DelayModifier); }

void LagboxBehaviour::OnDisable() {
  StopDisplays();
  // A disabled lagbox passes signals on after 0.1 s, as an open gate does; OnEnable puts its own
  // delay back.
  SetDelay(0.1f);
}

void LagboxBehaviour::OnUse() {
  if (!enabled()) return;
  t = 0;
  running_.push_back(StartSequence(Progress()));
}

engine::Sequence LagboxBehaviour::Progress() {
  isBusy = true;
  SetKnob(0);
  while (t < 1) {
    co_await engine::NextFrame();
    const PhysicalBehaviour* p = Phys();
    // Read anew each frame, so a change made midway affects the rest of the display: at t = 0.5,
    // cutting the delay from 2 s to 1 s leaves 0.5 s to go.
    const float delay = p ? p->ActivationPropagationDelay : DelayModifier;
    // A delay of zero or less (held, or set by something else) has nothing to wait for: the
    // display ends rather than running on for ever.
    t = delay > 0 ? t + time().deltaTime / delay : 1;
    // The last step may carry t past 1, and the cap stops the knob at 180.
    SetKnob(std::min(t, 1.0f) * 180);
  }
  isBusy = false;
  SetKnob(180);
  if (PhysicalBehaviour* p = Phys()) p->PlayClipOnce(Ding);
}

void LagboxBehaviour::OnFrame() {
  // Ended displays leave their ids behind; forget them now and then so the list stays short.
  if (!isBusy && !running_.empty()) running_.clear();
  SetKnob(engine::mathf::Clamp(t * 180, 0, 180));
}

}  // namespace game
