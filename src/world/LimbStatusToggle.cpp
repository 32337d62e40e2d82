/*
 * Reads the lit state from the scene's Global on each call, and stays unlit without one.
 */
#include "world/LimbStatusToggle.h"

#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(LimbStatusToggle)
void LimbStatusToggle::Describe(engine::ClassBuilder<LimbStatusToggle>& c) { c.Base<Toggle>(); }

bool LimbStatusToggle::Visible() const {
  return Global::main(scene()) && Global::main(scene())->ShowLimbStatus;
}

}  // namespace game
