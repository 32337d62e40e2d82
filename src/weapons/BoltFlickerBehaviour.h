#pragma once
// A crackling bolt: every few frames it snaps to a new random angle and length about its centre.
#include "platform/ComponentClass.h"

namespace game {

class BoltFlickerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(BoltFlickerBehaviour)
 public:
  float Interval = 0.05f;
  engine::Vec2 LengthRange{0.6f, 1.4f};
  float timer = 0;
  void OnStart() override { Flicker(); }
  void OnFrame() override;

 private:
  void Flicker();
};

}  // namespace game
