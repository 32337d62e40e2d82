#pragma once
// The play button: lit and pressable once a map is chosen, greyed out and deaf before. Its
// label names the chosen map.
#include "platform/ComponentClass.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class PlayButtonMapNameBehaviour : public engine::Component {
  SANDBOX_COMPONENT(PlayButtonMapNameBehaviour)
 public:
  engine::UiButton* button = nullptr;
  engine::UiText* label = nullptr;

  void OnFrame() override;
};

}  // namespace game
