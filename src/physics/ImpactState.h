#pragma once
// What an object's contacts leave behind: the sources its impact and sliding sounds play from,
// the sounds that replace its material's, and how it slides and last hit something.
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// Sounds an object plays instead of its material's, and the one it catches fire with. Few objects
// change any, so the part is made when a template or code first sets one.
struct SoundOverrides {
  static constexpr const char* DefaultIgnitionSound = "Audio/ignite";
  std::vector<std::string> OverrideImpactSounds;
  std::vector<std::string> OverrideShotSounds;
  std::string ignitionSound = DefaultIgnitionSound;
};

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

  SoundOverrides& Overrides() {
    if (!overrides_) overrides_ = std::make_unique<SoundOverrides>();
    return *overrides_;
  }
  // The overrides, or none while nothing set any.
  const SoundOverrides& OverridesOrNone() const {
    static const SoundOverrides kNone;
    return overrides_ ? *overrides_ : kNone;
  }
  bool HasOverrides() const { return overrides_ != nullptr; }
  // Played when it catches fire; empty for none.
  const std::string& ignitionSound() const { return OverridesOrNone().ignitionSound; }
  void SetIgnitionSound(std::string clip) { Overrides().ignitionSound = std::move(clip); }

 private:
  std::unique_ptr<SoundOverrides> overrides_;
};

}  // namespace game
