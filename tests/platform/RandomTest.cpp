/*
 * Checks the seeded generator: that equal seeds repeat the same numbers, which ends of a range can
 * come up, and what circle points and picks may return. Each test seeds its own generators, so its
 * draws are the same on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

using engine::Random;
using engine::Vec2;

TEST(Random, SameSeedSameNumbers) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.Value();
    EXPECT_EQ(x, b.Value());
    // Two seeds may agree on a single draw, so one difference among the hundred is enough.
    differs = differs || x != c.Value();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, FloatRangeReachesBothEnds) {
  // These seeds were searched once: the draw after the skipped ones is the generator's
  // highest (lowest) raw value, which must map to the upper (lower) end exactly.
  Random high(909);
  for (int i = 0; i < 5488; ++i) high.NextU32();
  EXPECT_EQ(high.Range(-3.0f, 7.0f), 7.0f);
  Random low(2162);
  for (int i = 0; i < 3374; ++i) low.NextU32();
  EXPECT_EQ(low.Range(-3.0f, 7.0f), -3.0f);

  Random r(1);
  for (int i = 0; i < 20000; ++i) {
    float v = r.Range(-3.0f, 7.0f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, 7.0f);
    float w = r.Range(5.0f, 2.0f);  // reversed ends work too
    ASSERT_GE(w, 2.0f);
    ASSERT_LE(w, 5.0f);
  }
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, IntRangeExcludesTheUpperEnd) {
  Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(r.Range(5, 6), 5);
  // An empty or reversed span gives back the first argument instead of failing.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 3), 5);
  // This span is 4294967295, too large for a signed 32-bit int.
  int wide = r.Range(INT32_MIN, INT32_MAX);  // the span does not overflow
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, CirclesAndPicks) {
  Random r(11);
  int quadrants[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4000; ++i) {
    Vec2 in = r.InsideUnitCircle();
    ASSERT_LE(in.SqrLength(), 1.0f);
    // A negative x adds 1 and a negative y adds 2, so (-0.5, 0.5) counts in slot 1 and (-0.5,
    // -0.5) in slot 3.
    quadrants[(in.x >= 0 ? 0 : 1) + (in.y >= 0 ? 0 : 2)]++;
    Vec2 on = r.OnUnitCircle();
    ASSERT_NEAR(on.Length(), 1.0f, 1e-5f);
  }
  for (int q : quadrants) EXPECT_GT(q, 800);  // about 1000 each

  std::vector<int> none;
  // Pick answers with a pointer, null for an empty list.
  EXPECT_EQ(r.Pick(none), nullptr);
  const std::vector<std::string> names = {"a", "b", "c"};
  std::set<std::string> picked;
  for (int i = 0; i < 200; ++i) picked.insert(*r.Pick(names));
  EXPECT_EQ(picked.size(), 3u);
}
