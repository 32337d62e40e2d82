#pragma once
// Two-dimensional gradient (Perlin) noise in [0, 1], smooth, filling that range (most values near
// the middle, the ends reached now and then) and not repeating along x; 0.5 on the integer
// lattice points of its first period (0 <= x < 256), the middle effects expect when they compute
// 2 * noise - 1.
namespace engine {

class Perlin {
 public:
  static float Noise(float x, float y);
};

}  // namespace engine
