#pragma once
// Turns charge into activation: above half a unit of charge it holds its wires with
// "UseContinuous" pulses, faster the more charge, after one "Use"; "UseStop" when the charge
// falls away.
#include "platform/ComponentClass.h"

namespace game {

class PhysicalBehaviour;

class ActivationTransformerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ActivationTransformerBehaviour)
 public:
  static constexpr float MinimumCharge = 0.5f;

  engine::Handle<PhysicalBehaviour> phys;
  float time = 0;
  float reset = 0;
  bool isBusy = false;

  void OnFrame() override;
  void OnDisable() override;

 private:
  engine::Sequence Hold();
  float Charge();
};

}  // namespace game
