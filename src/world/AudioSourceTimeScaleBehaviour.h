#pragma once
// Small world-bound components: sounds whose pitch follows the time scale, and objects shown
// only while the limb status display is on.
#include "platform/ComponentClass.h"

namespace game {

// Hands every sound on its object and children to the world, so their pitch follows the time
// scale.
class AudioSourceTimeScaleBehaviour : public engine::Component {
  SANDBOX_COMPONENT(AudioSourceTimeScaleBehaviour)
 public:
  bool IsAmbience = false;
  void OnStart() override;
};

// Active exactly while the limb status display is on.
class ExistInDetailView : public engine::Component {
  SANDBOX_COMPONENT(ExistInDetailView)
 public:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  uint32_t subscription_ = 0;
};

}  // namespace game
