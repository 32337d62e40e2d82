#pragma once
// An inverter for energy wires: while activated, wires see its charge with the sign flipped.
// "Use" switches it.
#include "platform/ComponentClass.h"

namespace game {

class PhysicalBehaviour;

class InverterBehaviour : public engine::Component {
  SANDBOX_COMPONENT(InverterBehaviour)
 public:
  engine::Handle<PhysicalBehaviour> phys;
  bool Activated = false;

  void OnUse() { Activated = !Activated; }
  void OnPhysicsStep() override;
};

}  // namespace game
