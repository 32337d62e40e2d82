#pragma once
// A thin line that welds two objects (or an object to the world) where they are; unbreakable.
#include "wires/FixedJointWireBehaviour.h"

namespace game {

class FixedCableBehaviour : public FixedJointWireBehaviour {
  SANDBOX_COMPONENT(FixedCableBehaviour)
 public:
  const char* DefaultMaterialName() const override { return "FixedCable"; }
};

}  // namespace game
