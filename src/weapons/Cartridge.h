#pragma once
// One kind of ammunition: a shared, read-only data asset ("Cartridges/9mm"), pointed to by every
// gun that fires it.
#include <string>
#include <string_view>

#include "platform/MemberTraits.h"

namespace game {

class Cartridge {
 public:
  float Damage = 1;                               // one bullet at full speed and close range
  float Recoil = 1;                               // kick per bullet, and size of the muzzle blast
  float ImpactForce = 1;                          // push on what is hit; also the camera shake
  float StartSpeed = 100;                         // muzzle speed, in the units hardness takes away
  float PenetrationRandomAngleMultiplier = 0.1f;  // random deviation of the direction
  std::string Casing;                             // sprite of the ejected casing

  const std::string& path() const { return path_; }

  // Cached for the program's life, and so is a miss (until Resources::ClearCache): null for a
  // missing or malformed file, with the reason in error, or logged once when error is null.
  static const Cartridge* Load(std::string_view resourcePath, std::string* error = nullptr);
  static bool FromValue(const engine::Value& v, Cartridge& out, std::string& error);

 private:
  std::string path_;
};

}  // namespace game

template <>
struct engine::MemberTraits<const game::Cartridge*> {
  static const char* Name() { return "cartridge asset"; }
  static Value Write(const game::Cartridge* c) { return c ? Value(c->path()) : Value(); }
  static bool Read(const Value& v, const game::Cartridge*& out, std::string& error);
};
