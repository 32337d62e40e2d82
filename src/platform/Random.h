#pragma once
// A uniform generator; each scene has its own stream (Scene::random()). Same seed, same numbers,
// on every machine: the mapping from bits to ranges is ours, not the standard library's (whose
// distributions differ between vendors).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }

  void Seed(uint64_t seed);

  // [min, max], both ends included (either order).
  float Range(float min, float max);
  // [min, max): max is excluded; returns min when max <= min.
  int Range(int min, int max);
  // [0, 1], both ends included.
  float Value();
  // A point in the disc of radius 1 (uniform over its area), and one on its rim.
  Vec2 InsideUnitCircle();
  Vec2 OnUnitCircle();

  // A uniformly chosen element; null for an empty list.
  template <class T>
  T* Pick(std::span<T> items) {
    return items.empty() ? nullptr : &items[static_cast<size_t>(Below(static_cast<uint32_t>(items.size())))];
  }
  template <class T>
  T* Pick(std::vector<T>& items) {
    return Pick(std::span<T>(items));
  }
  template <class T>
  const T* Pick(const std::vector<T>& items) {
    return Pick(std::span<const T>(items));
  }

  uint32_t NextU32();
  // Uniform in [0, n) without modulo bias; 0 when n is 0.
  uint32_t Below(uint32_t n);

 private:
  uint64_t state_[2];
};

}  // namespace engine
