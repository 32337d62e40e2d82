#pragma once
// One node of a person's blood network: its amount of blood and its flow. Only the state that
// limbs read and write lives here so far; flow, diffusion and bleeding are still to come.
#include "platform/ComponentClass.h"

namespace game {

class LimbBehaviour;

class CirculationBehaviour : public engine::Component {
  SANDBOX_COMPONENT(CirculationBehaviour)
 public:
  engine::Handle<LimbBehaviour> Limb;
  engine::Handle<CirculationBehaviour> Source;
  bool IsPump = false;
  bool IsDisconnected = false;
  bool WasInitiallyPumping = false;
  float BloodAmount = 1;
  float BloodFlow = 1;

  bool HasCirculation() const { return BloodFlow > 0.01f && BloodAmount > 0.01f; }
  bool IsConnectedToMainBody() const { return BloodFlow > 0.5f; }

  void OnCreate() override;
};

}  // namespace game
