#pragma once
// A field that pulls bodies towards its object while enabled (negative strength pushes them
// away). Each body within the radius on the masked layers gets the same acceleration.
#include <vector>

#include "platform/ComponentClass.h"
#include "weapons/LayerMask.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class PointEffector : public engine::Component {
  SANDBOX_COMPONENT(PointEffector)
 public:
  float Radius = 10;
  float Acceleration = 10;  // units per second squared, towards the centre
  LayerMask ColliderMask = LayerMask(0xffffffffu);
  void OnPhysicsStep() override;

 private:
  // Scratch for each step's query, kept to spare an allocation per step.
  std::vector<engine::Collider2D*> buffer_ = std::vector<engine::Collider2D*>(4096);
  std::vector<engine::Rigidbody2D*> bodies_;
};

}  // namespace game
