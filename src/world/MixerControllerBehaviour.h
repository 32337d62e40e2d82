#pragma once
// The mixer's volume controller as the world sees it: told to resynchronise its volumes from
// the settings whenever the pause menu opens or closes.
#include "platform/ComponentClass.h"

namespace game {

class MixerControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(MixerControllerBehaviour)
 public:
  virtual void Resync() { ++resyncCount; }
  int resyncCount = 0;
};

}  // namespace game
