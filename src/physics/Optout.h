#pragma once
// Markers that other parts look for: helper children left out of snapshots (Optout), objects
// the drag tool leaves alone (Undraggable) and objects the duplicator skips (Unduplicatable).
#include "platform/ComponentClass.h"

namespace game {

class Optout : public engine::Component {
  SANDBOX_COMPONENT(Optout)
};

class Undraggable : public engine::Component {
  SANDBOX_COMPONENT(Undraggable)
};

class Unduplicatable : public engine::Component {
  SANDBOX_COMPONENT(Unduplicatable)
};

}  // namespace game
