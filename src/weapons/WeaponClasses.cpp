/*
 * Connects the weapons module to the platform at start-up. RegisterWeaponClasses touches the
 * component classes, then installs parsers that turn a scenario's argument value into a Shot.
 * ParseStun builds on ParseShot, which builds on ReadVec2; each reports bad input by returning
 * false with a text in error.
 */
#include "weapons/WeaponClasses.h"

#include "platform/Scenario.h"
#include "platform/Value.h"
#include "weapons/AtomBombExplosionBehaviour.h"
#include "weapons/BoltFlickerBehaviour.h"
#include "weapons/ExplodeOnUseBehaviour.h"
#include "weapons/ExplosiveBehaviour.h"
#include "weapons/FirearmBehaviour.h"
#include "weapons/FuseLightBehaviour.h"
#include "weapons/NukeShockwaveBehaviour.h"
#include "weapons/PointEffector.h"
#include "weapons/SeismicChargeExplosionBehaviour.h"
#include "weapons/ShockwaveBehaviour.h"
#include "world/Messages.h"

namespace game {

namespace {

// A missing key is a success that leaves out as it was. A malformed one fails, with the field's
// name put before the reader's message.
bool ReadVec2(const engine::Value* v, engine::Vec2& out, std::string& error, const char* what) {
  if (!v) return true;
  if (!engine::MemberTraits<engine::Vec2>::Read(*v, out, error)) {
    error = std::string(what) + ": " + error;
    return false;
  }
  return true;
}

// "send target Shot {"normal": [x, y], "point": [x, y], "damage": d}"
bool ParseShot(const engine::Value& v, Shot& shot, std::string& error) {
  if (!v.IsObject()) {
    error = "a shot is {\"normal\": [x, y], \"point\": [x, y], \"damage\": d}";
    return false;
  }
  // Stops at the first bad field, so after a failure shot may be partly filled: a good normal
  // stays even when point is refused.
  if (!ReadVec2(v.Find("normal"), shot.normal, error, "normal") ||
      !ReadVec2(v.Find("point"), shot.point, error, "point"))
    return false;
  // Optional like the vectors, so an empty object is a valid shot that changes nothing.
  if (const engine::Value* d = v.Find("damage")) {
    double damage;
    if (!engine::ReadNumber(*d, damage, error)) return false;
    shot.damage = static_cast<float>(damage);
  }
  return true;
}

// A stun prod's hit carries a shot too, though only its arrival matters: none reads as a
// shot at the limb's own place.
bool ParseStun(const engine::Value& v, Shot& shot, std::string& error) {
  if (v.IsNull()) {
    // Null resets the whole shot, unlike a key left out of an object, which keeps what was there.
    shot = Shot{};
    return true;
  }
  return ParseShot(v, shot, error);
}

}  // namespace

void RegisterWeaponClasses() {
  // The results are dropped; the calls are made for their effect, so a new component of this
  // module belongs in this list.
  CanShoot::StaticClass();
  FirearmBehaviour::StaticClass();
  ExplosiveBehaviour::StaticClass();
  FuseLightBehaviour::StaticClass();
  ExplodeOnUseBehaviour::StaticClass();
  AtomBombBehaviour::StaticClass();
  AtomBombExplosionBehaviour::StaticClass();
  NukeShockwaveBehaviour::StaticClass();
  ShockwaveBehaviour::StaticClass();
  SeismicChargeBehaviour::StaticClass();
  SeismicChargeExplosionBehaviour::StaticClass();
  PointEffector::StaticClass();
  BoltFlickerBehaviour::StaticClass();
  // The initialiser of a local static runs once, so calling this function again does not add the
  // parsers twice. The cast to void below only quiets the unused-variable warning.
  static const bool parsers = [] {
    engine::Scenario::AddArgumentParser(msg::Shot, ParseShot);
    engine::Scenario::AddArgumentParser(msg::ExitShot, ParseShot);
    engine::Scenario::AddArgumentParser(msg::StunImpact, ParseStun);
    return true;
  }();
  (void)parsers;
}

}  // namespace game
