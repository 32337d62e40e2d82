#pragma once
// Shows the world's time scale as a percentage ("20%" in slow motion).
#include <string>

#include "platform/ComponentClass.h"

namespace engine {
class UiText;
}

namespace game {

class TimeScaleViewBehaviour : public engine::Component {
  SANDBOX_COMPONENT(TimeScaleViewBehaviour)
 public:
  engine::UiText* text = nullptr;
  // The time scale times 100, rounded half to even, then "%".
  static std::string Format(float timeScale);
  void OnFrame() override;
};

}  // namespace game
