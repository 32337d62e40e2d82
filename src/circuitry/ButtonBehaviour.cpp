#include "circuitry/ButtonBehaviour.h"

#include <algorithm>
#include <cmath>

#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ButtonBehaviour)
void ButtonBehaviour::Describe(engine::ClassBuilder<ButtonBehaviour>& c) {
  c.Member("slider", &ButtonBehaviour::slider);
  c.Member("light", &ButtonBehaviour::light);
  c.Member("phys", &ButtonBehaviour::phys);
  c.Member("isBusy", &ButtonBehaviour::isBusy, engine::kMemberNonSerialised);
  c.Member("strength", &ButtonBehaviour::strength, engine::kMemberNonSerialised);
}

void ButtonBehaviour::OnStart() {
  NoteRestMotor();
  SetLight(false);
}

// The cap's own spring, to give back when a finger lets go.
void ButtonBehaviour::NoteRestMotor() {
  engine::SliderJoint2D* s = slider.Get();
  if (restNoted_ || !s) return;
  restNoted_ = true;
  restMotorSpeed_ = s->motorSpeed();
  restMotorForce_ = s->maxMotorForce();
}

void ButtonBehaviour::HoldDown(bool down) {
  heldDown_ = down;
  NoteRestMotor();  // a script may press before the first frame
  engine::SliderJoint2D* s = slider.Get();
  if (!s) return;
  // The cap's spring is the motor pushing it out; a finger is the same motor pushing it in,
  // harder than the spring, as a hand would.
  s->SetUseMotor(true);
  s->SetMotorSpeed(down ? -std::max(1.0f, std::fabs(restMotorSpeed_)) : restMotorSpeed_);
  s->SetMaxMotorForce(down ? std::max(50.0f, restMotorForce_ * 4) : restMotorForce_);
}

float ButtonBehaviour::StrengthAt(float translation) {
  const float m = std::min(std::fabs(RestTranslation - translation) * 10, 1.0f);
  return m * m;
}

void ButtonBehaviour::OnPhysicsStep() {
  const engine::SliderJoint2D* s = slider.Get();
  strength = s ? StrengthAt(s->jointTranslation()) : 0;
  PhysicalBehaviour* p = device::Phys(*this, phys);
  if (strength > PressThreshold) {
    if (p) p->SetCharge(strength);
    if (!isBusy) trigger_ = StartSequence(Trigger());
  } else if (p) {
    p->SetCharge(0);
  }
}

engine::Sequence ButtonBehaviour::Trigger() {
  isBusy = true;
  SetLight(true);
  SendPress(msg::Use);
  for (;;) {
    if (strength <= PressThreshold) {
      isBusy = false;
      SetLight(false);
      co_return;
    }
    SendPress(msg::UseContinuous);
    do {
      co_await engine::NextFrame();
    } while (device::WorldHalted(scene()));
  }
}

// To the base, and to the cap as well: the cap is what a player sees as the button, so a wire
// started on it must carry the press too.
void ButtonBehaviour::SendPress(const engine::Message<ActivationPropagation>& message) {
  device::SendToSelf(*this, message);
  const engine::SliderJoint2D* s = slider.Get();
  engine::Rigidbody2D* cap = s ? s->connectedBody() : nullptr;
  if (cap && &cap->gameObject() != &gameObject()) cap->gameObject().SendMessage(message, {});
}

void ButtonBehaviour::OnDisable() {
  StopSequence(trigger_);
  trigger_ = 0;
  isBusy = false;
  SetLight(false);
}

void ButtonBehaviour::SetLight(bool on) {
  if (engine::SpriteRenderer* l = light.Get()) l->SetEnabled(on);
}

}  // namespace game
