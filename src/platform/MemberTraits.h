#pragma once
// How a member's C++ type reads from and writes to a Value. Game code specialises MemberTraits
// for its own record types; references (Handle<T>) are treated separately by ClassBuilder.
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/Value.h"

namespace engine {

template <class T, class Enable = void>
struct MemberTraits;  // no default: a member of an unknown type is a compile error

bool ReadNumber(const Value& v, double& out, std::string& error);

// Numbers from data made to fit the member's type. An integer that does not fit is refused:
// converting it is undefined (a file could hold 1e300 for a byte). A float past the type's range
// becomes an infinity, which is what the conversion gives on our targets, said out loud here;
// whatever takes the value (physics, for one) refuses infinities with the object's name.
template <class T>
constexpr bool InRange(double d) {
  if constexpr (std::is_integral_v<T>) {
    // max() + 1 is a power of two, exact as a double, so this holds for 64-bit types too.
    return d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
  } else {
    return true;
  }
}
template <class T>
constexpr T ToFloat(double d) {
  if (d > static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::infinity();
  if (d < static_cast<double>(std::numeric_limits<T>::lowest())) return -std::numeric_limits<T>::infinity();
  return static_cast<T>(d);
}

template <class T>
struct MemberTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static const char* Name() { return std::is_integral_v<T> ? "integer" : "number"; }
  static Value Write(const T& v) {
    if constexpr (std::is_integral_v<T>)
      return Value(static_cast<int64_t>(v));
    else
      return Value(static_cast<double>(v));
  }
  static bool Read(const Value& v, T& out, std::string& error) {
    double d;
    if (!ReadNumber(v, d, error)) return false;
    if constexpr (std::is_integral_v<T>) {
      if (!InRange<T>(d)) {
        error = std::to_string(d) + " is out of range";
        return false;
      }
      out = static_cast<T>(d);
    } else {
      out = ToFloat<T>(d);
    }
    return true;
  }
};

template <>
struct MemberTraits<bool> {
  static const char* Name() { return "bool"; }
  static Value Write(bool v) { return Value(v); }
  static bool Read(const Value& v, bool& out, std::string& error) {
    if (v.IsBool()) {
      out = v.AsBool();
      return true;
    }
    if (v.IsInt()) {
      out = v.AsInt() != 0;
      return true;
    }  // 0/1 as older files write it
    error = std::string("expected bool, got ") + v.KindName();
    return false;
  }
};

template <class E>
struct MemberTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* Name() { return "enum"; }
  static Value Write(E v) { return Value(static_cast<int64_t>(v)); }
  static bool Read(const Value& v, E& out, std::string& error) {
    double d;
    if (!ReadNumber(v, d, error)) return false;
    if (!InRange<int>(d)) {
      error = std::to_string(d) + " is out of range";
      return false;
    }
    out = static_cast<E>(static_cast<int>(d));
    return true;
  }
};

template <>
struct MemberTraits<std::string> {
  static const char* Name() { return "text"; }
  static Value Write(const std::string& v) { return Value(v); }
  static bool Read(const Value& v, std::string& out, std::string& error) {
    if (!v.IsString()) {
      error = std::string("expected text, got ") + v.KindName();
      return false;
    }
    out = v.AsString();
    return true;
  }
};

// Fixed-size float tuples written as arrays: [x, y], [x, y, z], [r, g, b, a].
bool ReadFloats(const Value& v, float* out, size_t minCount, size_t maxCount, std::string& error);

template <>
struct MemberTraits<Vec2> {
  static const char* Name() { return "2-vector"; }
  static Value Write(Vec2 v) { return Value(Value::Array{v.x, v.y}); }
  static bool Read(const Value& v, Vec2& out, std::string& error) {
    float f[3] = {0, 0, 0};
    if (!ReadFloats(v, f, 2, 3, error)) return false;
    out = {f[0], f[1]};
    return true;
  }
};

template <>
struct MemberTraits<Vec3> {
  static const char* Name() { return "3-vector"; }
  static Value Write(Vec3 v) { return Value(Value::Array{v.x, v.y, v.z}); }
  static bool Read(const Value& v, Vec3& out, std::string& error) {
    float f[3] = {0, 0, 0};
    if (!ReadFloats(v, f, 2, 3, error)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
};

template <>
struct MemberTraits<Color> {
  static const char* Name() { return "colour"; }
  static Value Write(Color c) { return Value(Value::Array{c.r, c.g, c.b, c.a}); }
  static bool Read(const Value& v, Color& out, std::string& error);
};

template <class T>
struct MemberTraits<std::vector<T>> {
  // "array of <element>", so a test of the type can look through to what the array holds.
  static const char* Name() {
    static const std::string name = std::string("array of ") + MemberTraits<T>::Name();
    return name.c_str();
  }
  static Value Write(const std::vector<T>& v) {
    Value::Array a;
    a.reserve(v.size());
    for (const auto& e : v) a.push_back(MemberTraits<T>::Write(e));
    return Value(std::move(a));
  }
  static bool Read(const Value& v, std::vector<T>& out, std::string& error) {
    if (!v.IsArray()) {
      error = std::string("expected array, got ") + v.KindName();
      return false;
    }
    std::vector<T> result(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
      if (!MemberTraits<T>::Read(v.AsArray()[i], result[i], error)) {
        error = "[" + std::to_string(i) + "]: " + error;
        return false;
      }
    }
    out = std::move(result);
    return true;
  }
};

}  // namespace engine
