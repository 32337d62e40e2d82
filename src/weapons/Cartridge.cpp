/*
 * Reads ammunition assets from JSON and shares one cached copy per path. A member that points at a
 * cartridge is read as a resource path and resolved through Load, so guns naming the same path get
 * the same object.
 */
#include "weapons/Cartridge.h"

#include "platform/ResourceCache.h"
#include "platform/Resources.h"
#include "platform/Value.h"

namespace game {

using engine::Value;

bool Cartridge::FromValue(const Value& v, Cartridge& out, std::string& error) {
  if (!v.IsObject()) {
    error = std::string("expected an object, got ") + v.KindName();
    return false;
  }
  // Work on a copy so that an error halfway leaves out untouched. Keys absent from the object keep
  // the values out came in with.
  Cartridge c = out;
  for (const auto& [key, val] : v.AsObject()) {
    // Points into the copy at the field the key names, or is null when the key is not one of the
    // numeric ones.
    float* number = key == "Damage"                             ? &c.Damage
                    : key == "Recoil"                           ? &c.Recoil
                    : key == "ImpactForce"                      ? &c.ImpactForce
                    : key == "StartSpeed"                       ? &c.StartSpeed
                    : key == "PenetrationRandomAngleMultiplier" ? &c.PenetrationRandomAngleMultiplier
                                                                : nullptr;
    if (number) {
      double d;
      if (!engine::ReadNumber(val, d, error)) {
        error = key + ": " + error;
        return false;
      }
      *number = static_cast<float>(d);
    } else if (key == "Casing") {
      if (!val.IsString()) {
        error = "Casing: expected a sprite path";
        return false;
      }
      c.Casing = val.AsString();
    } else if (key != "$comment") {
      // A misspelt key fails the whole read instead of being ignored; "$comment" is the one extra
      // key allowed.
      error = "unknown key \"" + key + "\"";
      return false;
    }
  }
  out = c;
  return true;
}

const Cartridge* Cartridge::Load(std::string_view resourcePath, std::string* error) {
  static engine::ResourceCache<Cartridge> cache(
      [](std::string_view path, std::string& err) {
        auto p = engine::ReadJsonAsset<Cartridge>(path, "cartridge", err);
        // The asset remembers its path because that is what gets written when a pointer to it is
        // saved.
        if (p) p->path_ = std::string(path);
        return p;
      },
      {.keepAliveOnClear = true});  // guns point at their cartridge
  return cache.Get(resourcePath, error).get();
}

}  // namespace game

bool engine::MemberTraits<const game::Cartridge*>::Read(const Value& v, const game::Cartridge*& out,
                                                        std::string& error) {
  return ReadResourcePath(v, out, error, "cartridge", [](const std::string& path, std::string& why) {
    return game::Cartridge::Load(path, &why);
  });
}
