#pragma once
// What an object's contacts leave behind: the sources its impact and sliding sounds play from,
// the sounds that replace its material's, and how it slides and last hit something.
#include <string>
#include <vector>

#include "platform/Object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class ImpactState {
 public:
  float slideIntensity = 0;
  bool isSliding = false;
  bool slideSilent_ = false;  // the loop plays muted at volume 0: nothing to tell it until sliding
  float SoundVolumeBoost = 0;
  // The hardest point's impulse of the last hit (estimated where the step solved none).
  float lastImpactImpulse = 0;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::AudioSource> slidingAudioSource;
  std::vector<std::string> OverrideImpactSounds;
  std::vector<std::string> OverrideShotSounds;
};

}  // namespace game
