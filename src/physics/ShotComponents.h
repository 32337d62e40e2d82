#pragma once
// Small components that answer "Shot": pass it on to other objects, or run actions on a hard hit.
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"

namespace game {

struct Shot;

class ShotMessagePropagator : public engine::Component {
  SANDBOX_COMPONENT(ShotMessagePropagator)
 public:
  std::vector<engine::Handle<engine::GameObject>> Targets;
  void Shot(const ::game::Shot& shot);
};

class ActOnShot : public engine::Component {
  SANDBOX_COMPONENT(ActOnShot)
 public:
  float ShotDamageThreshold = 0;
  // Listeners set up with the object; raised with this component.
  engine::Event<ActOnShot> Actions;
  void Shot(const ::game::Shot& shot);
};

// Removes a one-off effect object (a spark, a shot's puff) once it has played.
class EffectLifetimeBehaviour : public engine::Component {
  SANDBOX_COMPONENT(EffectLifetimeBehaviour)
 public:
  float Lifetime = 1;  // scaled seconds
  void OnFrame() override;

 private:
  float age_ = 0;
};

}  // namespace game
