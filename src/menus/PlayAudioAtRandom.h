#pragma once
// Plays a sound now and then (the map's ambience): each frame a draw against the chance per
// second, and only while nothing of its own is playing.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"

namespace game {

class PlayAudioAtRandom : public engine::Component {
  SANDBOX_COMPONENT(PlayAudioAtRandom)
 public:
  float ChancePerSecond = 0.5f;
  bool PickRandomClip = true;
  std::vector<std::string> Clips;  // sound resource paths
  int plays = 0;                   // how often it started a sound

  void OnFrame() override;
};

}  // namespace game
