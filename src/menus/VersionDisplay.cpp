/*
 * Composes the version text, taking the bit width from the size of a pointer (8 bytes gives 64),
 * and writes it once on start if a text is attached.
 */
#include "menus/VersionDisplay.h"

#include "catalog/ContraptionLink.h"
#include "platform/render/Display.h"
#include "platform/ui/UiText.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(VersionDisplay)
void VersionDisplay::Describe(engine::ClassBuilder<VersionDisplay>&) {}

std::string VersionDisplay::VersionText() {
  return std::string("running game version <b>") + kGameVersion + " (" + std::to_string(sizeof(void*) * 8) +
         " bit)</b>\n<b>" + engine::Display::EngineText() + "</b>";
}

void VersionDisplay::OnStart() {
  if (Text) Text->text = VersionText();
}

}  // namespace game
