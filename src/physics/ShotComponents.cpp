/*
 * Passes shot messages on, raises actions for hard hits and removes short-lived effects. Both shot
 * components register their handler in Describe, while the effect's age is advanced by the frame
 * callback.
 */
#include "physics/ShotComponents.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ShotMessagePropagator)
void ShotMessagePropagator::Describe(engine::ClassBuilder<ShotMessagePropagator>& c) {
  c.Member("Targets", &ShotMessagePropagator::Targets);
  c.Handle(msg::Shot, &ShotMessagePropagator::Shot);
}

void ShotMessagePropagator::Shot(const ::game::Shot& shot) {
  // The size is read again on each pass, so a receiver that changes Targets does not upset the
  // loop. Empty handles are skipped.
  for (size_t i = 0; i < Targets.size(); ++i)
    if (engine::GameObject* target = Targets[i].Get()) target->SendMessage(msg::Shot, shot);
}

SANDBOX_DEFINE_COMPONENT(ActOnShot)
void ActOnShot::Describe(engine::ClassBuilder<ActOnShot>& c) {
  c.Member("ShotDamageThreshold", &ActOnShot::ShotDamageThreshold);
  c.Handle(msg::Shot, &ActOnShot::Shot);
}

void ActOnShot::Shot(const ::game::Shot& shot) {
  // Strictly greater: at the default threshold of 0, a shot with no damage raises nothing.
  if (shot.damage > ShotDamageThreshold) Actions.Raise(*this);
}

SANDBOX_DEFINE_COMPONENT(EffectLifetimeBehaviour)
void EffectLifetimeBehaviour::Describe(engine::ClassBuilder<EffectLifetimeBehaviour>& c) {
  c.Member("Lifetime", &EffectLifetimeBehaviour::Lifetime);
}

void EffectLifetimeBehaviour::OnFrame() {
  age_ += time().deltaTime;
  // With Lifetime 1 and frames of 0.25 the object goes on the fourth frame; a Lifetime of 0
  // removes it on the first.
  if (age_ >= Lifetime) scene().Destroy(&gameObject());
}

}  // namespace game
