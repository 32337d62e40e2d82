/*
 * Turns four stored volume preferences into decibel levels on the audio mixer. Resync does the
 * whole job: it reads each preference, converts it with Decibels and writes the result under the
 * same key, so it can be run again after any change.
 */
#include "world/MixerControllerBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MixerControllerBehaviour)
void MixerControllerBehaviour::Describe(engine::ClassBuilder<MixerControllerBehaviour>& c) {
  c.Member("MasterKey", &MixerControllerBehaviour::MasterKey);
  c.Member("SoundEffectsKey", &MixerControllerBehaviour::SoundEffectsKey);
  c.Member("UserInterfaceKey", &MixerControllerBehaviour::UserInterfaceKey);
  c.Member("AmbienceKey", &MixerControllerBehaviour::AmbienceKey);
  c.Member("resyncCount", &MixerControllerBehaviour::resyncCount, engine::kMemberNonSerialised);
}

float MixerControllerBehaviour::Decibels(float p) {
  // A gentle curve, so the top half of a slider is not all the same to the ear.
  float q = std::pow(p, 0.3f);
  if (!(q >= 0)) return -80;  // below 0 (and not-a-number): silent
  // For 0.5, q is about 0.81 and the level about -15 dB; for 1 it is 0 dB, and larger preferences
  // are held there.
  return std::clamp(q, 0.0f, 1.0f) * 80 - 80;
}

void MixerControllerBehaviour::Resync() {
  ++resyncCount;
  auto* audio = scene().FindSystem<engine::AudioSystem>();
  if (!audio) return;
  engine::AudioMixer& mixer = audio->mixer();
  auto& prefs = engine::Preferences::Main();
  const std::pair<const std::string*, const char*> keys[] = {
      {&MasterKey, "Master"}, {&SoundEffectsKey, "Effects"}, {&UserInterfaceKey, "Interface"}, {&AmbienceKey, "Ambience"}};
  for (auto [key, group] : keys) {
    // An empty key leaves its group untouched.
    if (key->empty()) continue;
    mixer.Expose(*key, group);
    // A preference never stored reads as 1, which is 0 dB.
    mixer.SetFloat(*key, Decibels(prefs.GetFloat(*key, 1)));
  }
}

}  // namespace game
