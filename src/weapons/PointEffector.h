#pragma once
// A field that pulls bodies towards its object while enabled (negative strength pushes them
// away). Each body within the radius on the masked layers gets the same acceleration.
#include "platform/ComponentClass.h"
#include "weapons/LayerMask.h"

namespace game {

class PointEffector : public engine::Component {
  SANDBOX_COMPONENT(PointEffector)
 public:
  float Radius = 10;
  float Acceleration = 10;  // units per second squared, towards the centre
  LayerMask ColliderMask = LayerMask(0xffffffffu);
  void OnPhysicsStep() override;
};

}  // namespace game
