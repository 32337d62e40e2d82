#include <gtest/gtest.h>

#include <cmath>

#include "platform/Math.h"
#include "platform/Perlin.h"

using engine::Perlin;

TEST(Perlin, StaysInZeroToOneSmoothAndVaried) {
  float lo = 1, hi = 0;
  double sum = 0;
  int n = 0;
  for (float x = -20; x < 20; x += 0.173f)
    for (float y = -20; y < 20; y += 0.191f) {
      float v = Perlin::Noise(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      ++n;
      // Smooth: a tiny step moves it a tiny amount.
      ASSERT_LT(std::fabs(Perlin::Noise(x + 0.001f, y) - v), 0.01f);
    }
  EXPECT_LT(lo, 0.25f);
  EXPECT_GT(hi, 0.75f);
  EXPECT_NEAR(sum / n, 0.5, 0.05);
  EXPECT_FLOAT_EQ(Perlin::Noise(3, -7), 0.5f) << "lattice points sit in the middle";
  EXPECT_NE(Perlin::Noise(0.3f, 0.7f), Perlin::Noise(0.7f, 0.3f));
  EXPECT_EQ(Perlin::Noise(1.3f, 2.9f), Perlin::Noise(1.3f, 2.9f));
}

TEST(Perlin, HugeAndBrokenInputsStayInRange) {
  const float inputs[] = {1e9f, -1e9f, 3e38f, -3e38f, 10000.5f, NAN, INFINITY, -INFINITY};
  for (float x : inputs)
    for (float y : inputs) {
      float v = Perlin::Noise(x, y);
      EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << x << ", " << y << " gave " << v;
    }
}

TEST(Math, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},      {-0.5f, 0}, {-1.5f, -2},
               {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {7, 7},     {0, 0}};
  for (auto& c : cases) {
    EXPECT_EQ(engine::mathf::RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(engine::mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
}
