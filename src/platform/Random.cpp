#include "platform/Random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  state_[0] = SplitMix(x);
  state_[1] = SplitMix(x);
  if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;  // the one state xoroshiro cannot leave
}

// xoroshiro128+: small, fast, and good enough for games; the upper bits are the strong ones.
uint32_t Random::NextU32() {
  uint64_t s0 = state_[0], s1 = state_[1];
  uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
  state_[1] = Rotl(s1, 37);
  return static_cast<uint32_t>(result >> 32);
}

uint32_t Random::Below(uint32_t n) {
  if (n == 0) return 0;
  // Lemire's multiply-and-reject.
  uint64_t m = static_cast<uint64_t>(NextU32()) * n;
  auto low = static_cast<uint32_t>(m);
  if (low < n) {
    uint32_t threshold = (0u - n) % n;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextU32()) * n;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 come out exactly.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  float t = Value();
  if (t >= 1.0f) return max;  // exact end, whatever the rounding of the sum below
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec2 Random::OnUnitCircle() {
  float a = Range(0.0f, 2.0f * kPi);
  return {std::cos(a), std::sin(a)};
}

}  // namespace engine
