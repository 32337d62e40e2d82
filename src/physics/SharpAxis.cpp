/*
 * Converts a SharpAxis to and from an object Value; Read takes the keys in any order and changes
 * out only when all of them were read.
 */
#include "physics/SharpAxis.h"

namespace engine {

// The key names must stay the same as those in Read, which refuses a key it does not know.
Value MemberTraits<game::SharpAxis>::Write(const game::SharpAxis& a) {
  Value v = Value::MakeObject();
  v.Set("Axis", MemberTraits<Vec2>::Write(a.Axis));
  v.Set("LowerLimit", a.LowerLimit);
  v.Set("UpperLimit", a.UpperLimit);
  v.Set("LooseUpperLimit", a.LooseUpperLimit);
  v.Set("LooseLowerLimit", a.LooseLowerLimit);
  return v;
}

bool MemberTraits<game::SharpAxis>::Read(const Value& v, game::SharpAxis& out, std::string& error) {
  if (!v.IsObject()) {
    error = std::string("expected a sharp axis object, got ") + v.KindName();
    return false;
  }
  // Missing keys keep the defaults: an object with just UpperLimit 0.5 gets a LowerLimit of 0 and
  // no loose ends.
  game::SharpAxis a;
  for (const auto& [key, val] : v.AsObject()) {
    bool ok;
    if (key == "Axis")
      ok = MemberTraits<Vec2>::Read(val, a.Axis, error);
    else if (key == "LowerLimit")
      ok = MemberTraits<float>::Read(val, a.LowerLimit, error);
    else if (key == "UpperLimit")
      ok = MemberTraits<float>::Read(val, a.UpperLimit, error);
    else if (key == "LooseUpperLimit")
      ok = MemberTraits<bool>::Read(val, a.LooseUpperLimit, error);
    else if (key == "LooseLowerLimit")
      ok = MemberTraits<bool>::Read(val, a.LooseLowerLimit, error);
    else {
      error = "unknown key \"" + key + "\"";
      return false;
    }
    if (!ok) {
      error = key + ": " + error;
      return false;
    }
  }
  out = a;
  return true;
}

}  // namespace engine
