#pragma once
// A rope that carries charge: every physics step the lower end takes most of the way to the
// higher end's charge (each end's wire resistance counted), and the line flickers cyan while
// it carries some.
#include "wires/DistanceJointWireBehaviour.h"

namespace game {

class EnergyWireBehaviour : public DistanceJointWireBehaviour {
  SANDBOX_COMPONENT(EnergyWireBehaviour)
 public:
  static constexpr float TransferRate = 0.89f;  // of the difference, per physics step
  const char* DefaultMaterialName() const override { return "Wire"; }
  void Tick() override;
};

}  // namespace game
