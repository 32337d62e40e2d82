#pragma once
// One kind of mark that objects carry: its colour, the resource folder of its sprites, and how
// close two marks of the kind may sit before the newer one is left out.
#include <string>

#include "platform/Math.h"

namespace game {

struct DecalInformation {
  engine::Color Color{1, 1, 1, 1};
  std::string Path;
  float IgnoreRadius = 0.1f;

  bool operator==(const DecalInformation& o) const {
    return Color == o.Color && Path == o.Path && IgnoreRadius == o.IgnoreRadius;
  }
};

// The built-in kinds, in table order.
struct Decals {
  static const DecalInformation& HumanBlood();
  static const DecalInformation& AlienBlood();
  static const DecalInformation& BlastMark();
  static const DecalInformation& Get(int index);  // 0, 1, 2 as above; others fall back to 0
  static constexpr int Count = 3;
};

}  // namespace game
