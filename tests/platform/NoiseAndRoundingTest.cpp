#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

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

// Rules read the noise as a chance ("above 0.8"): it fills 0..1, reaching both ends now and then,
// and samples taken at a steady pace (a fire's attempts every two seconds of time x 100) never
// fall into a loop.
TEST(Perlin, FillsZeroToOneAndNeverRepeatsAlongX) {
  int n = 0, low = 0, high = 0, nearEnds = 0;
  for (float x = -300; x < 300; x += 0.37f)
    for (float y = -40; y < 40; y += 0.83f) {
      float v = Perlin::Noise(x, y);
      ++n;
      low += v <= 0.2f;
      high += v >= 0.8f;
      nearEnds += v <= 0.02f || v >= 0.98f;
    }
  EXPECT_GT(nearEnds, 0) << "both ends are reached";
  EXPECT_LT(nearEnds, n / 200) << "but rarely";
  for (int side : {low, high}) {
    EXPECT_GT(side, n / 50);
    EXPECT_LT(side, n / 10);
  }

  for (float y : {239.23f, -139.23f, 17.5f}) {
    std::set<float> seen;
    int above = 0;
    const int attempts = 2000;
    for (int k = 1; k <= attempts; ++k) {
      float v = Perlin::Noise(200.0f * k, y);
      seen.insert(v);
      above += v >= 0.8f;
    }
    EXPECT_GT(seen.size(), attempts * 9u / 10) << y;
    EXPECT_GT(above, attempts / 50) << y;
  }
  // Continuous where one period hands over to the next.
  for (float edge : {256.0f, 512.0f, -256.0f, 2560.0f})
    for (float y : {0.3f, 5.7f})
      EXPECT_LT(std::fabs(Perlin::Noise(edge - 0.002f, y) - Perlin::Noise(edge + 0.002f, y)), 0.02f) << edge;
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
  // Beyond an int it saturates (a chunk index of a spawn at 1e29 was undefined before).
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(engine::mathf::RoundToInt(2.2e28f), kMax);
  EXPECT_EQ(engine::mathf::RoundToInt(-3e38f), kMin);
  EXPECT_EQ(engine::mathf::RoundToInt(2147483648.0f), kMax);
  EXPECT_EQ(engine::mathf::RoundToInt(-2147483648.0f), kMin);
  EXPECT_EQ(engine::mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}
