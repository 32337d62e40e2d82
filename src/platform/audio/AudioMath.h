#pragma once
// The mixing maths that is ours rather than OpenAL's: decibels, distance roll-off and the blend
// between a flat 2D sound and a positional one. OpenAL only pans; every gain is computed here.
#include <algorithm>
#include <cmath>

namespace engine::audio {

// Levels at or below this are silence, as mixer sliders at the bottom expect.
constexpr float kSilentDecibels = -80.0f;

inline float DecibelsToLinear(float db) {
  if (!(db > kSilentDecibels)) return 0.0f;  // NaN reads as silence too
  return std::pow(10.0f, db / 20.0f);
}

inline float LinearToDecibels(float linear) {
  if (!(linear > 0.0f)) return kSilentDecibels;
  return std::max(kSilentDecibels, 20.0f * std::log10(linear));
}

// Full volume inside the minimum distance, minDistance / distance beyond it, and no further fall
// once past the maximum distance.
inline float LogarithmicRollOff(float distance, float minDistance, float maxDistance) {
  float lo = std::max(minDistance, 1e-4f);
  float hi = std::max(maxDistance, lo);
  float d = std::min(std::max(distance, 0.0f), hi);
  return d <= lo ? 1.0f : lo / d;
}

struct SourceMix {
  float volume = 1;       // the source's own volume, 0..1
  float volumeScale = 1;  // one-shot scale
  bool mute = false;
  float groupGain = 1;     // linear gain of the mixer group chain
  float spatialBlend = 0;  // 0 flat, 1 fully positional
  float distance = 0;      // to the listener, world units
  float minDistance = 1;
  float maxDistance = 500;
};

inline float SourceGain(const SourceMix& m) {
  if (m.mute) return 0.0f;
  float blend = std::clamp(m.spatialBlend, 0.0f, 1.0f);
  float roll = LogarithmicRollOff(m.distance, m.minDistance, m.maxDistance);
  float spatial = 1.0f + (roll - 1.0f) * blend;
  float g = std::clamp(m.volume, 0.0f, 1.0f) * std::max(m.volumeScale, 0.0f) * m.groupGain * spatial;
  return std::max(g, 0.0f);
}

}  // namespace engine::audio
