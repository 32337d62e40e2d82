#pragma once
// The tool bar: one button per tool (tagged "Tools", so pressing one never counts as a touch on
// the interface), the chosen tool highlighted, and the box-selection switch. Also the drag
// buttons (turn left, turn right, use) that show while a hold is in progress. Both read the
// controller each frame, so either side may go first.
#include <string>

#include "platform/ui/UiElement.h"

namespace engine {
class UiCanvas;
}

namespace game {

class ToolControllerBehaviour;

// A row anchored at the bottom centre of the canvas; move it by its rect fields.
engine::UiElement* BuildToolBar(engine::UiCanvas& canvas, ToolControllerBehaviour& controller);
// A column at the right edge: hold-to-turn buttons and the use button.
engine::UiElement* BuildDragButtons(engine::UiCanvas& canvas, ToolControllerBehaviour& controller);

// Icon (resource path) and short title of a tool class, for buttons.
struct ToolLook {
  const char* icon;
  const char* title;
};
ToolLook LookOfTool(const std::string& className);

}  // namespace game
