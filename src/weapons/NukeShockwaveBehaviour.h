#pragma once
// The atom bomb's growing ring: a shockwave that darkens as it grows and stays when done.
#include "weapons/ShockwaveBehaviour.h"

namespace game {

class NukeShockwaveBehaviour : public ShockwaveBehaviour {
  SANDBOX_COMPONENT(NukeShockwaveBehaviour)
 public:
  NukeShockwaveBehaviour() {
    DarkenSprite = true;
    RemoveWhenDone = false;
  }
};

}  // namespace game
