#pragma once
// The mixer's volume controller: sets the mixer's four volumes from their preferences (floats
// 0 to 1, default 1) before its first frame, whenever the pause menu opens or closes and after
// every change of a volume slider. Each key is also the name of the mixer value it drives.
#include <string>

#include "platform/ComponentClass.h"

namespace game {

class MixerControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(MixerControllerBehaviour)
 public:
  std::string MasterKey = "masterVolume";
  std::string SoundEffectsKey = "effectsVolume";
  std::string UserInterfaceKey = "interfaceVolume";
  std::string AmbienceKey = "ambienceVolume";
  int resyncCount = 0;

  // The level a volume preference gives, in decibels: 1 is 0 dB, 0 is -80 dB.
  static float Decibels(float preference);
  void OnStart() override { Resync(); }
  virtual void Resync();
};

}  // namespace game
