#pragma once
// A local direction in which an object can stab, with the depth limits of the stab joint along
// it and whether each end is a loose sharp tip.
#include "platform/Math.h"
#include "platform/MemberTraits.h"

namespace game {

struct SharpAxis {
  engine::Vec2 Axis{};
  float LowerLimit = 0;
  float UpperLimit = 0;
  bool LooseUpperLimit = false;
  bool LooseLowerLimit = false;

  SharpAxis() = default;
  SharpAxis(engine::Vec2 axis, float lowerLimit, float higherLimit, bool looseUpper, bool looseLower)
      : Axis(axis),
        LowerLimit(lowerLimit),
        UpperLimit(higherLimit),
        LooseUpperLimit(looseUpper),
        LooseLowerLimit(looseLower) {}
  bool operator==(const SharpAxis&) const = default;
};

}  // namespace game

template <>
struct engine::MemberTraits<game::SharpAxis> {
  static const char* Name() { return "sharp axis"; }
  static Value Write(const game::SharpAxis& a);
  static bool Read(const Value& v, game::SharpAxis& out, std::string& error);
};
