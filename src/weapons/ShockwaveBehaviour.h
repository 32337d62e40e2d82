#pragma once
// A plain growing wave: scales up along its curve while its distortion fades, then removes
// its object.
#include "platform/ComponentClass.h"
#include "platform/Curve.h"

namespace engine {
class Renderer;
}

namespace game {

class ShockwaveBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ShockwaveBehaviour)
 public:
  float Duration = 0.02f;
  float SizeMultiplier = 5;
  engine::Curve GrowingCurve = engine::Curve::Linear(0, 0, 1, 1);
  float startSize = 0;
  engine::Handle<engine::Renderer> Renderer;
  float timer = 0;

  void OnEnable() override;
  void OnFrame() override;

 private:
  bool started_ = false;
};

}  // namespace game
