#pragma once
// A hand that can hold an object. Only what limbs look at is here so far: whether it holds.
#include "platform/ComponentClass.h"

namespace game {

class PhysicalBehaviour;

class GripBehaviour : public engine::Component {
  SANDBOX_COMPONENT(GripBehaviour)
 public:
  engine::Handle<PhysicalBehaviour> CurrentlyHolding;
  bool isHolding = false;
};

}  // namespace game
