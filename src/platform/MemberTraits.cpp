/*
 * Reads numbers, float tuples and colours out of a Value. Each reader returns false and fills in
 * error on a mismatch. ReadFloats passes every element through ReadNumber, so booleans count as 0
 * or 1 there too, and the colour reader uses ReadFloats for anything that is not a string.
 */
#include "platform/MemberTraits.h"

#include <cctype>

namespace engine {

bool ReadNumber(const Value& v, double& out, std::string& error) {
  if (v.IsNumber()) {
    out = v.AsDouble();
    return true;
  }
  if (v.IsBool()) {
    out = v.AsBool() ? 1 : 0;
    return true;
  }
  error = std::string("expected number, got ") + v.KindName();
  return false;
}

bool ReadFloats(const Value& v, float* out, size_t minCount, size_t maxCount, std::string& error) {
  if (!v.IsArray() || v.Size() < minCount || v.Size() > maxCount) {
    error = "expected an array of " + std::to_string(minCount) +
            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
    return false;
  }
  // Elements are stored as they are read, so a failure midway leaves the earlier ones changed.
  // Places past the array's end keep the caller's values, which is how a three-element colour gets
  // alpha 1.
  for (size_t i = 0; i < v.Size(); ++i) {
    double d;
    if (!ReadNumber(v.AsArray()[i], d, error)) return false;
    out[i] = ToFloat<float>(d);
  }
  return true;
}

bool MemberTraits<Color>::Read(const Value& v, Color& out, std::string& error) {
  // Also accepts "#rrggbb" and "#rrggbbaa", which is how content files usually give colours.
  if (v.IsString()) {
    const std::string& s = v.AsString();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (size_t i = 1; hex && i < s.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (hex) {
      unsigned long bits = std::stoul(s.substr(1), nullptr, 16);
      // Adds an opaque alpha byte so both lengths share one layout: "#ff8000" becomes 0xff8000ff,
      // read as 1, about 0.502, 0 and 1.
      if (s.size() == 7) bits = (bits << 8) | 0xff;
      out = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f, ((bits >> 8) & 0xff) / 255.0f,
             (bits & 0xff) / 255.0f};
      return true;
    }
    error = "expected a colour like \"#rrggbb\"";
    return false;
  }
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(v, f, 3, 4, error)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

}  // namespace engine
