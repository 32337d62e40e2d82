#pragma once
// A radio group bound to one text preference: the stored word checks its buttons, a click
// stores the button's word.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"

namespace game {

class RadioButtonBehaviour;

class RadioUserPreferenceControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(RadioUserPreferenceControllerBehaviour)
 public:
  std::string Key;
  std::string Default;
  std::vector<engine::Handle<RadioButtonBehaviour>> Buttons;  // collected before the first frame
  // After a click has stored its word (the settings page applies video options at once).
  engine::Event<RadioUserPreferenceControllerBehaviour, const std::string&> Changed;

  void OnStart() override;
  // Checks every button whose value is `value` (several may share one) and unchecks the rest.
  void SetChecked(const std::string& value);

 private:
  void Clicked(RadioButtonBehaviour& button);
};

}  // namespace game
