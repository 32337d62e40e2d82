#include "platform/Perlin.h"

#include <stb_perlin.h>

#include <cmath>

#include "platform/Math.h"

namespace engine {

namespace {

constexpr float kPeriod = 256;  // stb's lattice repeats every 256 units on each axis

float Raw(float x, float y, float z) { return stb_perlin_noise3(x, y, z, 256, 256, 256); }

// Gradient noise piles up around its middle: stb's reaches about -1 and 1 once in millions of
// samples, and stays within +-0.75 in 99.9 % of them (measured over whole periods). That span is
// the noise's 0..1, so it fills the range rules read as chances ("noise above 0.8"); the rare
// wilder values are clamped.
constexpr float kSpan = 0.75f;

float Spread(float raw) { return mathf::Clamp01(0.5f + raw * (0.5f / kSpan)); }

// Each period of x reads its own slice of the 3D noise, so the noise never repeats along x (time,
// mostly): sampling it at steps that divide the period would otherwise give the same few values
// forever. The first period is the z = 0 plane, where lattice points are exactly the middle.
float SliceOf(double period) {
  double z = std::fmod(period * 0.6180339887498949 * kPeriod, static_cast<double>(kPeriod));
  return static_cast<float>(z < 0 ? z + kPeriod : z);
}

}  // namespace

float Perlin::Noise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  double period = std::floor(static_cast<double>(x) / kPeriod);
  float fx = static_cast<float>(static_cast<double>(x) - period * kPeriod);
  if (!(fx >= 0 && fx < kPeriod)) fx = 0;  // rounding at the very edge of a period
  float fy = std::fmod(y, kPeriod);
  float raw = Raw(fx, fy, SliceOf(period));
  // Over the last unit of a period the slice fades into the next one's, which starts where this
  // ends (x wraps), so the noise stays continuous.
  if (fx > kPeriod - 1) {
    float w = fx - (kPeriod - 1);
    w = w * w * (3 - 2 * w);
    raw += (Raw(fx, fy, SliceOf(period + 1)) - raw) * w;
  }
  return Spread(raw);
}

}  // namespace engine
