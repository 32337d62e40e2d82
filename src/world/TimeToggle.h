#pragma once
// Lit while the game is paused.
#include "world/Toggle.h"

namespace game {

class TimeToggle : public Toggle {
  SANDBOX_COMPONENT(TimeToggle)
 public:
  bool Visible() const override;
};

}  // namespace game
