#pragma once
// The context menu's panel: the game's dark translucent panel with one icon button per built-in
// action (greyed out while it does not apply), a separator and the column the objects' own
// buttons go in, plus the shared tooltip.
#include <string>

#include "platform/Object.h"
#include "platform/ui/UiButton.h"

namespace engine {
class UiCanvas;
}

namespace game {

class ContextMenuBehaviour;

engine::UiElement* BuildContextMenu(engine::UiCanvas& canvas, ContextMenuBehaviour& menu);

// A fixed button that is interactable exactly while a boolean query of the menu holds, its text
// dimmed otherwise. A query that does not exist is reported once on creation and as an error
// each frame, and the button is left as it was.
class ContextMenuInteractableConditionalBehaviour : public engine::UiButton {
 public:
  ContextMenuInteractableConditionalBehaviour(ContextMenuBehaviour& menu, std::string property);
  engine::Handle<ContextMenuBehaviour> Component;
  std::string Property = "enabled";
  void Update(float) override;
};

}  // namespace game
