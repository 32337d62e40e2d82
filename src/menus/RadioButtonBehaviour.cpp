/*
 * Passes a button's clicks on as an OnClick event and shows or hides the checked mark. A click
 * does not check anything by itself; that is left to the event's subscriber.
 */
#include "menus/RadioButtonBehaviour.h"

#include "platform/ui/UiButton.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(RadioButtonBehaviour)
void RadioButtonBehaviour::Describe(engine::ClassBuilder<RadioButtonBehaviour>& c) {
  c.Member("Value", &RadioButtonBehaviour::Value);
  c.Member("isChecked", &RadioButtonBehaviour::isChecked, engine::kMemberNonSerialised);
}

void RadioButtonBehaviour::OnCreate() {
  // The button must be assigned before OnCreate, or its clicks are never connected.
  if (button)
    button->onClick.AddListener([h = engine::Handle<RadioButtonBehaviour>(this)] {
      if (RadioButtonBehaviour* r = h.Get()) r->Click();
    });
}

void RadioButtonBehaviour::Click() { OnClick.Raise(*this); }

void RadioButtonBehaviour::Check() {
  isChecked = true;
  if (toggleImage) toggleImage->visible = true;
}

void RadioButtonBehaviour::Uncheck() {
  isChecked = false;
  if (toggleImage) toggleImage->visible = false;
}

}  // namespace game
