/*
 * Turns laser hits into signals by a countdown: a hit refills laserTime, and the frame step drains
 * it, shows the light and repeats the continuous signal while more than the threshold is left.
 */
#include "circuitry/LaserReceiverBehaviour.h"

#include "circuitry/DeviceCommon.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(LaserReceiverBehaviour)
void LaserReceiverBehaviour::Describe(engine::ClassBuilder<LaserReceiverBehaviour>& c) {
  c.Member("Light", &LaserReceiverBehaviour::Light);
  c.Member("laserTime", &LaserReceiverBehaviour::laserTime);
  c.Handle(msg::Lasered, &LaserReceiverBehaviour::OnLasered);
}

void LaserReceiverBehaviour::OnLasered() {
  // Tested before the refill, so further hits of a beam still held do not set the wires off again.
  if (laserTime < Threshold) device::SendToSelf(*this, msg::IsolatedActivation);
  // 0.2 against the threshold of 0.1 leaves about 0.1 s of holding without a new hit.
  laserTime = 0.2f;
}

void LaserReceiverBehaviour::OnFrame() {
  if (device::WorldHalted(scene())) return;
  laserTime = engine::mathf::Clamp(laserTime - time().deltaTime, 0, 1);
  const bool lit = laserTime > Threshold;
  if (engine::SpriteRenderer* l = Light.Get()) l->SetEnabled(lit);
  if (lit)
    device::SendToSelf(*this, msg::IsolatedContinuousActivation, ActivationPropagation(&gameObject().root()));
}

void LaserReceiverBehaviour::OnDisable() {
  if (engine::SpriteRenderer* l = Light.Get()) l->SetEnabled(false);
}

}  // namespace game
