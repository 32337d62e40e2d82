// Integers from data that do not fit a member's type are refused, never converted (converting
// them is undefined, and a file may hold anything); floats past their range become infinities.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/MemberTraits.h"

using engine::MemberTraits;
using engine::Value;

namespace {
enum class Kind { A, B };

template <class T>
bool Reads(const Value& v, T& out) {
  std::string error;
  const bool ok = MemberTraits<T>::Read(v, out, error);
  EXPECT_EQ(ok, error.empty()) << error;
  return ok;
}
}  // namespace

TEST(MemberRange, NumbersOutsideTheTypeAreRefusedAndTheMemberKept) {
  uint8_t byte = 7;
  int32_t i32 = 7;
  int64_t i64 = 7;
  float f = 7;
  Kind k = Kind::B;
  EXPECT_FALSE(Reads(Value(-11), byte));
  EXPECT_FALSE(Reads(Value(256), byte));
  EXPECT_FALSE(Reads(Value(1e10), i32));
  EXPECT_FALSE(Reads(Value(9.3e18), i64));
  EXPECT_FALSE(Reads(Value(1e12), k));
  EXPECT_EQ(byte, 7);
  EXPECT_EQ(i32, 7);
  EXPECT_EQ(i64, 7);
  EXPECT_EQ(k, Kind::B);
  // The edges themselves still read.
  EXPECT_TRUE(Reads(Value(255), byte));
  EXPECT_EQ(byte, 255);
  EXPECT_TRUE(Reads(Value(int64_t{-2147483648LL}), i32));
  EXPECT_EQ(i32, INT32_MIN);
  EXPECT_TRUE(Reads(Value(3.4e38), f));
  EXPECT_EQ(f, 3.4e38f);
  EXPECT_TRUE(Reads(Value(-1e300), f));
  EXPECT_EQ(f, -std::numeric_limits<float>::infinity());
  float v[2];
  std::string error;
  EXPECT_TRUE(engine::ReadFloats(Value(Value::Array{1, 1e300}), v, 2, 2, error));
  EXPECT_EQ(v[1], std::numeric_limits<float>::infinity());
}
