#pragma once
// The play scene's keys: Space pauses, M toggles slow motion, Escape opens and closes the pause
// menu. Keeps the pause menu panel shown exactly while the menu is open.
#include "platform/ComponentClass.h"

namespace engine {
class UiElement;
}

namespace sandbox {

class PlayControls : public engine::Component {
  SANDBOX_COMPONENT(PlayControls)
 public:
  engine::UiElement* PauseMenu = nullptr;
  void TogglePauseMenu();
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace sandbox
