#pragma once
// Told after every radio choice. The game's own settings are read where they are used, so there
// is nothing to push; it counts the calls so a page can tell a choice was made.
#include "platform/ComponentClass.h"

namespace game {

class GameSettingsInitBehaviour : public engine::Component {
  SANDBOX_COMPONENT(GameSettingsInitBehaviour)
 public:
  int syncs = 0;
  void Sync() { ++syncs; }
};

}  // namespace game
