#pragma once
// Marks an object (on itself or any child) that the drag tool never grabs, pulls, turns or uses.
#include "platform/ComponentClass.h"

namespace game {

class Undraggable : public engine::Component {
  SANDBOX_COMPONENT(Undraggable)
};

}  // namespace game
