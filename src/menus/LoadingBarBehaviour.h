#pragma once
// The loading page's bar and its percentage.
#include "platform/ComponentClass.h"

namespace engine {
class UiElement;
class UiText;
}  // namespace engine

namespace game {

class LoadingBarBehaviour : public engine::Component {
  SANDBOX_COMPONENT(LoadingBarBehaviour)
 public:
  engine::UiElement* bar = nullptr;  // its width follows the progress
  engine::UiText* text = nullptr;
  float fullWidth = 0;  // the bar's width at 100%; taken from the bar when 0
  float progress = 0;

  // progress from 0 to 1.
  void SetProgress(float progress);
};

}  // namespace game
