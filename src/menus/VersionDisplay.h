#pragma once
// Fills its text with the game's version, the width of the running build, and the engine's.
#include <string>

#include "platform/ComponentClass.h"

namespace engine {
class UiText;
}

namespace game {

class VersionDisplay : public engine::Component {
  SANDBOX_COMPONENT(VersionDisplay)
 public:
  engine::UiText* Text = nullptr;
  static std::string VersionText();
  void OnStart() override;
};

}  // namespace game
