#pragma once
// A keyframed curve: cubic Hermite between keys, each key with its own in and out tangents.
// Outside the keys it clamps, loops or ping-pongs. Components hold curves as members; templates
// give them as [[t, v], ...] (flat tangents) or as
// {"keys": [{"time", "value", "inTangent", "outTangent"}, ...], "preWrap": "pingPong", "postWrap": ...}.
#include <string>
#include <vector>

#include "platform/MemberTraits.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it; an infinite one holds the value until the next key
  bool operator==(const Keyframe&) const = default;
};

enum class CurveWrap { Clamp, Loop, PingPong };

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  // A straight line through (t0, v0) and (t1, v1), and a flat one.
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float t0, float t1, float value);
  // Flat tangents at both ends: 3t^2 - 2t^3 on [0, 1] when going from (0, 0) to (1, 1).
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float t) const;
  float operator()(float t) const { return Evaluate(t); }

  // Keeps the keys sorted by time; returns the new key's index.
  size_t AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }

  CurveWrap preWrap = CurveWrap::Clamp;
  CurveWrap postWrap = CurveWrap::Clamp;

  bool operator==(const Curve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

template <>
struct MemberTraits<Curve> {
  static const char* Name() { return "curve"; }
  static Value Write(const Curve& c);
  static bool Read(const Value& v, Curve& out, std::string& error);
};

}  // namespace engine
