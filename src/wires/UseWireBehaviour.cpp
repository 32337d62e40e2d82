/*
 * Funnels four message handlers into Pass, which filters a signal and starts a Deliver sequence
 * for it. Deliver waits, sends the message to the far object and lights the line, and OnFrame
 * fades the light. The last two share lit_ and the timestamp in the renderer's property block.
 */
#include "wires/UseWireBehaviour.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Joint2D.h"
#include "platform/render/LineRenderer.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(UseWireBehaviour)
void UseWireBehaviour::Describe(engine::ClassBuilder<UseWireBehaviour>& c) {
  using W = UseWireBehaviour;
  c.Base<DistanceJointWireBehaviour>();
  c.Member("foldedSignals", &W::foldedSignals, engine::kMemberNonSerialised);
  c.Handle(msg::Use, &W::OnUse);
  c.Handle(msg::UseContinuous, &W::OnUseContinuous);
  c.Handle(msg::IsolatedActivation, &W::OnIsolatedActivation);
  c.Handle(msg::IsolatedContinuousActivation, &W::OnIsolatedContinuousActivation);
}

void UseWireBehaviour::Created() {
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    line->SetWidth(LineWidth);
    line->propertyBlock().SetFloat(GlowValue, -1000);  // no pulse until the first delivery
    line->propertyBlock().SetFloat("_Pulse", 0);
  }
}

void UseWireBehaviour::OnFrame() {
  DistanceJointWireBehaviour::OnFrame();
  // lit_ spares an idle wire the work below.
  if (!lit_ || IsBeingDestroyed()) return;
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  float since = static_cast<float>(time().timeSinceLevelLoad) - line->propertyBlock().GetFloat(GlowValue);
  // 0.1 seconds after a delivery the pulse is 1 - 0.1 / 0.4 = 0.75. At 0.4 seconds it is written
  // once as 0, and then lit_ goes off.
  float pulse = since < PulseLength ? 1 - since / PulseLength : 0;
  line->propertyBlock().SetFloat("_Pulse", pulse);
  lit_ = pulse > 0;
}

void UseWireBehaviour::Pass(const engine::Message<ActivationPropagation>& message,
                            const ActivationPropagation& r, Kind kind) {
  PhysicalBehaviour* own = physicalBehaviour.Get();
  // Falls back to the component on this object when the handle is empty.
  if (!own) own = gameObject().GetComponent<PhysicalBehaviour>();
  // Only direct signals can be refused here; relayed ones pass whatever SendUserPropagation says.
  if (r.Direct && own && !own->SendUserPropagation) return;
  // A signal that stands exactly at the maximum still goes through.
  if (r.Traversed > ActivationPropagation::MaximumPropagations) return;
  ActivationPropagation b = r.Branch(&gameObject().root());
  float delay = own ? own->ActivationPropagationDelay : 0.1f;
  if (delay < 0) return;  // held back, and not queued
  engine::GameObject* far = FarObject();
  if (!far || b.Contains(&far->root())) return;  // would not be delivered: nothing to wait for
  LastSent& last = lastSent_[kind];
  long frame = time().frameCount;
  // Two uses in one frame with delay 0.1 give one delivery and one count in foldedSignals. A
  // second with another delay gets its own delivery and replaces the record.
  if (last.frame == frame && last.delay == delay) {
    ++foldedSignals;
    return;
  }
  last = {frame, delay};
  // Deliver keeps the message's address through the wait, so the message must outlive it; the path
  // is moved in by value because r may be gone by then.
  StartSequence(Deliver(&message, std::move(b), delay));
}

engine::Sequence UseWireBehaviour::Deliver(const engine::Message<ActivationPropagation>* message,
                                           ActivationPropagation b, float delay) {
  co_await engine::Seconds(delay);
  // Looked up again, since the far end may have changed or vanished during the wait.
  engine::GameObject* far = FarObject();
  if (!far || b.Contains(&far->root())) co_return;
  far->SendMessageDownwards(*message, b);
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    // OnFrame measures the fade from this moment, so a new delivery restarts a pulse still fading.
    line->propertyBlock().SetFloat(GlowValue, static_cast<float>(time().timeSinceLevelLoad));
    line->propertyBlock().SetFloat("_Pulse", 1);
    lit_ = true;
  }
}

}  // namespace game
