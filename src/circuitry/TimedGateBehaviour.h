#pragma once
// A timed gate: starts shut; a signal arms it, and once its duration has run out it opens, lets
// the next signal through and shuts again for its duration. Signals meanwhile are lost.
#include <string>

#include "circuitry/LagboxBehaviour.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class TimedGateBehaviour : public LagboxBehaviour {
  SANDBOX_COMPONENT(TimedGateBehaviour)
 public:
  engine::Handle<engine::SpriteRenderer> GreenLight;
  engine::Handle<engine::SpriteRenderer> RedLight;
  std::string RedlightSound;

  void OnUse() override;
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool OffersDelayButtons() const override { return false; }

 private:
  engine::Sequence Cycle();
  void RestartCycle();
  void SetLights(bool green);
  engine::SequenceId cycle_ = 0;
};

}  // namespace game
