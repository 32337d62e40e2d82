#pragma once
// A laser receiver: a beam arriving sets off its wires once, and keeps them held while it stays
// (a beam must hit it at least every 0.1 s to count as one).
#include "platform/ComponentClass.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class LaserReceiverBehaviour : public engine::Component {
  SANDBOX_COMPONENT(LaserReceiverBehaviour)
 public:
  static constexpr float Threshold = 0.1f;

  engine::Handle<engine::SpriteRenderer> Light;
  float laserTime = 0;

  void OnLasered();
  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace game
