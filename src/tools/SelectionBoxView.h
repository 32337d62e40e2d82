#pragma once
// The rectangle drawn while a box selection is dragged out, with its width and height in metres.
// It follows the controller's box each frame.
#include <string>

#include "platform/ui/UiElement.h"

namespace engine {
class UiCanvas;
}

namespace game {

class ToolControllerBehaviour;

engine::UiElement* BuildSelectionBox(engine::UiCanvas& canvas, ToolControllerBehaviour& controller);

// |v| to the hundredth (halves to even), in the shortest form, with "m": 1.5m, 0.25m, 0.1m.
float Snap(float v);
std::string SizeText(float metres);

}  // namespace game
