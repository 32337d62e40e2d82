#pragma once
// Two-dimensional gradient (Perlin) noise in [0, 1], 0.5 on every integer lattice point, smooth
// in between: the range effects expect when they compute 2 * noise - 1.
namespace engine {

class Perlin {
 public:
  static float Noise(float x, float y);
};

}  // namespace engine
