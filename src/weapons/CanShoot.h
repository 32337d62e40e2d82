#pragma once
// Anything that shoots: guns and turrets. Holders ask where the barrel is and pull the trigger.
#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace game {

class CanShoot : public engine::Component {
  SANDBOX_COMPONENT(CanShoot)
 public:
  virtual engine::Vec2 GetBarrelPosition() const = 0;
  virtual void Shoot() = 0;
};

}  // namespace game
