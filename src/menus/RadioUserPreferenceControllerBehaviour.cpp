/*
 * Ties the radio buttons below this object to one stored preference. OnStart collects them,
 * subscribes to their clicks and checks the stored word; Clicked then stores, re-checks, syncs the
 * game settings and raises Changed, in that order.
 */
#include "menus/RadioUserPreferenceControllerBehaviour.h"

#include "menus/GameSettingsInitBehaviour.h"
#include "menus/RadioButtonBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(RadioUserPreferenceControllerBehaviour)
void RadioUserPreferenceControllerBehaviour::Describe(
    engine::ClassBuilder<RadioUserPreferenceControllerBehaviour>& c) {
  c.Member("Key", &RadioUserPreferenceControllerBehaviour::Key);
  c.Member("Default", &RadioUserPreferenceControllerBehaviour::Default);
}

void RadioUserPreferenceControllerBehaviour::OnStart() {
  Buttons.clear();
  std::vector<RadioButtonBehaviour*> found;
  gameObject().GetComponentsInChildren(found, true);
  for (RadioButtonBehaviour* b : found) {
    Buttons.emplace_back(b);
    b->OnClick.Subscribe([h = engine::Handle<RadioUserPreferenceControllerBehaviour>(this)](RadioButtonBehaviour& r) {
      if (auto* self = h.Get()) self->Clicked(r);
    });
  }
  // Default applies when nothing is stored under Key; it is not written back here.
  SetChecked(engine::Preferences::Main().GetString(Key, Default));
}

void RadioUserPreferenceControllerBehaviour::Clicked(RadioButtonBehaviour& button) {
  std::string value = button.Value;  // the click may be the last thing the button does
  engine::Preferences::Main().SetString(Key, value);
  SetChecked(value);
  // Runs after the store, so the settings and the Changed listeners can already read the new word.
  if (auto* game = scene().FindObjectOfType<GameSettingsInitBehaviour>()) game->Sync();
  Changed.Raise(*this, value);
}

// Check and Uncheck raise no click, so this cannot loop back into Clicked. A word that matches no
// button leaves them all unchecked.
void RadioUserPreferenceControllerBehaviour::SetChecked(const std::string& value) {
  for (auto& h : Buttons)
    if (RadioButtonBehaviour* b = h.Get()) {
      if (b->Value == value)
        b->Check();
      else
        b->Uncheck();
    }
}

}  // namespace game
