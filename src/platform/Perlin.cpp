#include "platform/Perlin.h"

#include <stb_perlin.h>

#include <cmath>

#include "platform/Math.h"

namespace engine {

float Perlin::Noise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  // The noise repeats every 256 units; folding the inputs into that period first keeps stb's
  // float-to-int conversion in range for any input (fmod is exact). On the z = 0 plane the 3D
  // noise is a 2D noise. stb gives roughly [-1, 1].
  x = std::fmod(x, 256.0f);
  y = std::fmod(y, 256.0f);
  float n = stb_perlin_noise3(x, y, 0.0f, 256, 256, 256);
  return mathf::Clamp01(n * 0.5f + 0.5f);
}

}  // namespace engine
