/*
 * Copies the subclass's Visible() answer to the image each frame, if one is set.
 */
#include "world/Toggle.h"

#include "platform/ui/UiElement.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(Toggle)
void Toggle::Describe(engine::ClassBuilder<Toggle>&) {}

void Toggle::OnFrame() {
  if (image) image->visible = Visible();
}

}  // namespace game
