#pragma once
// Lit while slow motion is on.
#include "world/Toggle.h"

namespace game {

class SlowmotionToggle : public Toggle {
  SANDBOX_COMPONENT(SlowmotionToggle)
 public:
  bool Visible() const override;
};

}  // namespace game
