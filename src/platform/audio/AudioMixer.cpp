/*
 * Holds the groups as a flat list of owned nodes linked upward by parent pointers, next to a list
 * of names that point into them. Setting an exposed value only writes a group's decibels; a gain
 * is worked out afresh on each request, so there is nothing to invalidate. Group pointers handed
 * out stay good until Reset frees the nodes.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/audio/AudioMath.h"

namespace engine {

AudioMixer::AudioMixer() { Reset(); }

void AudioMixer::Reset() {
  groups_.clear();
  exposed_.clear();
  AddGroup("Master");
  for (const char* g : {"Effects", "Music", "Interface", "Ambience"}) AddGroup(g, "Master");
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, std::string_view parent) {
  // An existing name returns the group where it stands, with parent ignored.
  if (name.empty() || FindGroup(name)) return FindGroup(name);
  AudioMixerGroup* up = nullptr;
  // Only the first group goes in without a parent; master() relies on it being at the front.
  if (!groups_.empty()) {
    up = FindGroup(parent.empty() ? std::string_view("Master") : parent);
    if (!up) {
      Log::Warning("Mixer: no group '" + std::string(parent) + "' to put '" + name + "' under");
      return nullptr;
    }
  }
  auto g = std::make_unique<AudioMixerGroup>();
  g->name = std::move(name);
  g->parent = up;
  AudioMixerGroup* raw = g.get();
  groups_.push_back(std::move(g));
  exposed_.push_back({raw->name + "Volume", raw});
  return raw;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (auto& g : groups_)
    if (g->name == name) return g.get();
  return nullptr;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
  for (auto& e : exposed_)
    if (e.name == name) return &e;
  return nullptr;
}

bool AudioMixer::Expose(std::string name, std::string_view group) {
  AudioMixerGroup* g = FindGroup(group);
  if (!g || name.empty()) return false;
  for (auto& e : exposed_)
    if (e.name == name) {
      e.group = g;
      return true;
    }
  exposed_.push_back({std::move(name), g});
  return true;
}

// 30 is stored as 20 and -100 as -80, which GroupGain turns into 0; NaN and the infinities also
// become -80.
bool AudioMixer::SetFloat(std::string_view exposedName, float decibels) {
  const Exposed* e = FindExposed(exposedName);
  if (!e) {
    Log::Warning("Mixer: no exposed value '" + std::string(exposedName) + "'");
    return false;
  }
  // Mixers attenuate; a level above +20 dB is a slip, not a wish.
  e->group->decibels = std::isfinite(decibels) ? std::min(std::max(decibels, audio::kSilentDecibels), 20.0f)
                                               : audio::kSilentDecibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view exposedName, float& decibels) const {
  const Exposed* e = FindExposed(exposedName);
  if (!e) return false;
  decibels = e->group->decibels;
  return true;
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const {
  if (!group) group = &master();
  float gain = 1;
  // Levels multiply: a group at -20 dB under a Master at -20 dB gets 0.1 * 0.1 = 0.01.
  for (const AudioMixerGroup* g = group; g; g = g->parent) gain *= audio::DecibelsToLinear(g->decibels);
  return gain;
}

}  // namespace engine
