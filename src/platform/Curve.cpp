/*
 * Evaluates a value over time through keys joined by cubic pieces, and turns such curves into
 * Values and back. The constructor and AddKey put keys in ascending time, which the search in
 * Evaluate relies on. Times outside the keys are first wrapped or clamped into their range. Read
 * takes both forms that Write gives, a bare array of keys or an object that adds the wrap modes,
 * and has ReadKey check each key.
 */
#include "platform/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys that share a time keep the order they were given in.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at one time would divide by zero, so they get a flat slope.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float t0, float t1, float value) {
  return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Zero slope at both ends makes the curve leave and arrive flat; halfway in time it is at the
  // mean of v0 and v1.
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

size_t Curve::AddKey(Keyframe key) {
  // The search finds the first later key, so a new key goes after those already at its time, as in
  // the constructor's sort.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  auto index = static_cast<size_t>(it - keys_.begin());  // before the insert, which may reallocate
  keys_.insert(it, key);
  return index;
}

namespace {
// Maps t into [start, end] by the wrap mode; Clamp leaves it for the caller to clamp.
float Wrap(float t, float start, float end, CurveWrap mode) {
  float len = end - start;
  if (mode == CurveWrap::Clamp || len <= 0) return t;
  float u = t - start;
  // With keys from 0 to 2, t = 2.5 loops to 0.5. Rounding down rather than towards zero also
  // serves times before the start: -0.5 becomes 1.5.
  if (mode == CurveWrap::Loop) return start + (u - len * std::floor(u / len));
  float period = 2 * len;
  // One period runs there and back. With keys from 0 to 2 it is 4 long, so t = 2.5 lies on the way
  // back and gives 4 - 2.5 = 1.5.
  float p = u - period * std::floor(u / period);
  return start + (p <= len ? p : period - p);
}
}  // namespace

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  // NaN fails every comparison, so it would slip past the range checks below and send the search
  // to the end of the keys, where there is nothing to read.
  if (keys_.size() == 1 || std::isnan(t)) return first.value;
  if (t < first.time)
    t = Wrap(t, first.time, last.time, preWrap);
  else if (t > last.time)
    t = Wrap(t, first.time, last.time, postWrap);
  // Clamped times end here. Past these two tests t lies strictly between the first and last key,
  // so the search below finds a key with another before it.
  if (t <= first.time) return first.value;
  if (t >= last.time) return last.value;

  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  float m0 = k0.outTangent, m1 = k1.inTangent;
  // An infinite slope on either side of the piece holds the earlier value until the next key's
  // time.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;  // a stepped key
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite weights for s running from 0 to 1. Slopes are per unit of time, hence the factor
  // dt. Keys (0, 0) and (2, 4) with slopes of 2 give, at t = 1, 0.5 + 2 - 0.5 = 2, on the straight
  // line.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

// ---- reading and writing ------------------------------------------------------------------

namespace {
const char* WrapName(CurveWrap w) {
  switch (w) {
    case CurveWrap::Clamp:
      return "clamp";
    case CurveWrap::Loop:
      return "loop";
    case CurveWrap::PingPong:
      return "pingPong";
  }
  return "clamp";
}

bool ReadWrap(const Value* v, CurveWrap& out, const char* key, std::string& error) {
  // A missing mode is no error: out keeps the default the caller set.
  if (!v) return true;
  if (v->IsString()) {
    const std::string& s = v->AsString();
    if (s == "clamp") {
      out = CurveWrap::Clamp;
      return true;
    }
    if (s == "loop") {
      out = CurveWrap::Loop;
      return true;
    }
    if (s == "pingPong") {
      out = CurveWrap::PingPong;
      return true;
    }
  }
  error = std::string("'") + key + "' must be \"clamp\", \"loop\" or \"pingPong\"";
  return false;
}

bool ReadKey(const Value& v, Keyframe& k, std::string& error) {
  if (v.IsArray()) {
    // [t, v] or [t, v, in, out]
    float f[4] = {0, 0, 0, 0};
    // Tangents come as a pair or not at all, so a count of 3 is refused although it lies between
    // the bounds 2 and 4. With two numbers both tangents stay 0.
    if (v.Size() == 3 || !ReadFloats(v, f, 2, 4, error)) {
      error = "a key must be [time, value] or [time, value, inTangent, outTangent]";
      return false;
    }
    k = {f[0], f[1], f[2], f[3]};
    return true;
  }
  if (!v.IsObject()) {
    error = std::string("a key must be an array or an object, got ") + v.KindName();
    return false;
  }
  for (auto& [name, field] : v.AsObject()) {
    float* dst = name == "time"         ? &k.time
                 : name == "value"      ? &k.value
                 : name == "inTangent"  ? &k.inTangent
                 : name == "outTangent" ? &k.outTangent
                                        : nullptr;
    if (!dst) {
      error = "unknown key field '" + name + "'";
      return false;
    }
    double d;
    if (!ReadNumber(field, d, error)) {
      error = "'" + name + "': " + error;
      return false;
    }
    *dst = static_cast<float>(d);
  }
  // Only the tangents may be left out; they then keep what k held on entry.
  if (!v.Find("time") || !v.Find("value")) {
    error = "a key needs \"time\" and \"value\"";
    return false;
  }
  return true;
}
}  // namespace

Value MemberTraits<Curve>::Write(const Curve& c) {
  Value keys = Value::MakeArray();
  for (auto& k : c.keys()) {
    Value kv = Value::MakeObject();
    kv.Set("time", k.time);
    kv.Set("value", k.value);
    // Every tangent that is not finite is written as "inf", sign and all, since Evaluate steps on
    // each of them alike.
    kv.Set("inTangent", std::isfinite(k.inTangent) ? Value(k.inTangent) : Value("inf"));
    kv.Set("outTangent", std::isfinite(k.outTangent) ? Value(k.outTangent) : Value("inf"));
    keys.Push(std::move(kv));
  }
  // Read assumes clamping at both ends for a bare array, so nothing is lost by leaving the modes
  // out.
  if (c.preWrap == CurveWrap::Clamp && c.postWrap == CurveWrap::Clamp) return keys;
  Value v = Value::MakeObject();
  v.Set("keys", std::move(keys));
  v.Set("preWrap", WrapName(c.preWrap));
  v.Set("postWrap", WrapName(c.postWrap));
  return v;
}

bool MemberTraits<Curve>::Read(const Value& v, Curve& out, std::string& error) {
  // Starts at v itself, so a bare array takes the same path as the "keys" of an object.
  const Value* keys = &v;
  CurveWrap pre = CurveWrap::Clamp, post = CurveWrap::Clamp;
  if (v.IsObject()) {
    for (auto& [name, field] : v.AsObject())
      if (name != "keys" && name != "preWrap" && name != "postWrap") {
        error = "unknown curve field '" + name + "'";
        return false;
      }
    keys = v.Find("keys");
    if (!keys) {
      error = "a curve object needs \"keys\"";
      return false;
    }
    if (!ReadWrap(v.Find("preWrap"), pre, "preWrap", error) ||
        !ReadWrap(v.Find("postWrap"), post, "postWrap", error))
      return false;
  }
  if (!keys->IsArray()) {
    error = std::string("expected a curve (an array of keys), got ") + keys->KindName();
    return false;
  }
  std::vector<Keyframe> list(keys->Size());
  for (size_t i = 0; i < list.size(); ++i) {
    const Value& kv = keys->AsArray()[i];
    // "inf" marks a stepped tangent, which JSON cannot write as a number.
    if (kv.IsObject()) {
      // v is const, so the marks are replaced by numbers in a copy, which ReadKey then reads like
      // any other key.
      Value copy = kv;
      for (const char* t : {"inTangent", "outTangent"})
        if (Value* f = copy.Find(t);
            f && f->IsString() && (f->AsString() == "inf" || f->AsString() == "-inf"))
          *f = Value(f->AsString() == "inf" ? HUGE_VAL : -HUGE_VAL);
      if (!ReadKey(copy, list[i], error)) {
        error = "key " + std::to_string(i) + ": " + error;
        return false;
      }
    } else if (!ReadKey(kv, list[i], error)) {
      error = "key " + std::to_string(i) + ": " + error;
      return false;
    }
  }
  // out is first touched here, after every key has been read, so a failed read leaves the old
  // curve whole.
  out = Curve(std::move(list));
  out.preWrap = pre;
  out.postWrap = post;
  return true;
}

}  // namespace engine
