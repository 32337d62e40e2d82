#pragma once
// One choice of a radio group: the word it stores, and a toggle image shown while it is checked.
#include <string>

#include "platform/ComponentClass.h"
#include "platform/Event.h"

namespace engine {
class UiButton;
class UiElement;
}  // namespace engine

namespace game {

class RadioButtonBehaviour : public engine::Component {
  SANDBOX_COMPONENT(RadioButtonBehaviour)
 public:
  std::string Value;
  engine::UiElement* toggleImage = nullptr;
  engine::UiButton* button = nullptr;  // its clicks call Click()
  engine::Event<RadioButtonBehaviour> OnClick;
  bool isChecked = false;

  void OnCreate() override;
  void Click();
  void Check();
  void Uncheck();
};

}  // namespace game
