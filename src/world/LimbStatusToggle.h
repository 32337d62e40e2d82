#pragma once
// Lit while the limb status display is on.
#include "world/Toggle.h"

namespace game {

class LimbStatusToggle : public Toggle {
  SANDBOX_COMPONENT(LimbStatusToggle)
 public:
  bool Visible() const override;
};

}  // namespace game
