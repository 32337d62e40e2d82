#pragma once
// The component on every simulated object: its material and the state the material simulation
// works on. (Grows with the material simulation; registration in Global happens here.)
#include "platform/ComponentClass.h"

namespace game {

class PhysicalBehaviour : public engine::Component {
  SANDBOX_COMPONENT(PhysicalBehaviour)
 public:
  bool ReflectsLasers = false;
  bool AbsorbsLasers = true;

  void OnStart() override;
  void OnDestroyed() override;
};

void RegisterPhysicsGameClasses();

}  // namespace game
