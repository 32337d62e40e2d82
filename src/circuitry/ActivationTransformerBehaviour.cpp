/*
 * While the charge is above the minimum, OnFrame adds up frame time and sends a UseContinuous
 * pulse each time an interval set by the charge has passed. A pulse also starts Hold if none is
 * running, and Hold sends Use, waits for the charge to drop, then sends UseStop. Both share
 * isBusy, which keeps a second Hold from starting.
 */
#include "circuitry/ActivationTransformerBehaviour.h"

#include <cmath>

#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ActivationTransformerBehaviour)
void ActivationTransformerBehaviour::Describe(engine::ClassBuilder<ActivationTransformerBehaviour>& c) {
  using A = ActivationTransformerBehaviour;
  c.Member("phys", &A::phys);
  c.Member("time", &A::time, engine::kMemberNonSerialised);
  c.Member("reset", &A::reset, engine::kMemberNonSerialised);
  c.Member("isBusy", &A::isBusy, engine::kMemberNonSerialised);
}

float ActivationTransformerBehaviour::Charge() {
  const PhysicalBehaviour* p = device::Phys(*this, phys);
  return p ? p->Charge() : 0;
}

void ActivationTransformerBehaviour::OnFrame() {
  const float charge = Charge();
  if (!(charge > MinimumCharge)) return;
  time += engine::Component::time().deltaTime;
  // Seconds between pulses: a charge of 1 gives 0.2, a charge of 2 gives 0.1. The check above
  // rules out dividing by zero.
  reset = 0.2f / charge;
  if (time > reset) {
    // Keeps only the remainder, so a long frame sends one pulse: 0.5 s at an interval of 0.2
    // leaves 0.1.
    time = std::fmod(time, reset);
    device::SendToSelf(*this, msg::UseContinuous);
    if (!isBusy) StartSequence(Hold());
  }
}

engine::Sequence ActivationTransformerBehaviour::Hold() {
  isBusy = true;
  device::SendToSelf(*this, msg::Use);
  co_await engine::Until([this] { return Charge() < MinimumCharge; });
  isBusy = false;
  device::SendToSelf(*this, msg::UseStop);
}

void ActivationTransformerBehaviour::OnDisable() {
  // The hold ends with the device; a later start begins with a fresh "Use".
  StopAllSequences();
  isBusy = false;
}

}  // namespace game
