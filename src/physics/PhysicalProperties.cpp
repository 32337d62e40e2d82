/*
 * Reads materials from JSON and hands out one cached instance per resource path. Load asks the
 * cache, whose loader reads the asset and then stamps the path and name on it, since FromValue
 * does not set them. FromValue matches keys one by one and passes each value to the MemberTraits
 * reader for the field's type. The MemberTraits reader at the end goes through Load too, so
 * materials named in templates and materials loaded by code share the same cache.
 */
#include "physics/PhysicalProperties.h"

#include "platform/ResourceCache.h"
#include "platform/Resources.h"

namespace game {

using engine::MemberTraits;
using engine::Value;

namespace {
// Puts the key in front of the trait's own message, so a reason R for Softness reaches the caller
// as 'Softness': R.
template <class T>
bool ReadField(const Value& v, T& field, const std::string& key, std::string& error) {
  if (MemberTraits<T>::Read(v, field, error)) return true;
  error = "'" + key + "': " + error;
  return false;
}
}  // namespace

bool PhysicalProperties::FromValue(const Value& v, PhysicalProperties& out, std::string& error) {
  if (!v.IsObject()) {
    error = "a material must be a JSON object";
    return false;
  }
  // Filled locally, so a failure halfway leaves out as it was. Keys absent from the JSON keep the
  // defaults of the class: without BurningTemperatureThreshold the material gets 5000.
  PhysicalProperties p;
  for (const auto& [key, val] : v.AsObject()) {
    // Stays true when SlidingLoop or ShotImpact is null, which leaves that string empty. Null
    // under the other material keys goes to the field's reader.
    bool ok = true;
    // Skipped whatever type its value has, so notes can sit in a material although other unknown
    // keys are refused.
    if (key == "$comment")
      continue;
    else if (key == "PhysicMaterial")
      ok = ReadField(val, p.PhysicMaterial, key, error);
    else if (key == "Sharp")
      ok = ReadField(val, p.Sharp, key, error);
    else if (key == "SharpForceThresholdMultiplier")
      ok = ReadField(val, p.SharpForceThresholdMultiplier, key, error);
    else if (key == "SharpAxes")
      ok = ReadField(val, p.SharpAxes, key, error);
    else if (key == "Softness")
      ok = ReadField(val, p.Softness, key, error);
    else if (key == "Brittleness")
      ok = ReadField(val, p.Brittleness, key, error);
    else if (key == "Buoyancy")
      ok = ReadField(val, p.Buoyancy, key, error);
    else if (key == "Flammability")
      ok = ReadField(val, p.Flammability, key, error);
    else if (key == "MagneticAttractionIntensity")
      ok = ReadField(val, p.MagneticAttractionIntensity, key, error);
    else if (key == "Conducting")
      ok = ReadField(val, p.Conducting, key, error);
    else if (key == "BurningTemperatureThreshold")
      ok = ReadField(val, p.BurningTemperatureThreshold, key, error);
    else if (key == "HeatTransferSpeedMultiplier")
      ok = ReadField(val, p.HeatTransferSpeedMultiplier, key, error);
    else if (key == "Burnrate")
      ok = ReadField(val, p.Burnrate, key, error);
    else if (key == "SoftImpact")
      ok = ReadField(val, p.SoftImpact, key, error);
    else if (key == "HardImpact")
      ok = ReadField(val, p.HardImpact, key, error);
    else if (key == "ImpactIntensityMutliplier")
      ok = ReadField(val, p.ImpactIntensityMutliplier, key, error);
    else if (key == "HitVolumeMultiplier")
      ok = ReadField(val, p.HitVolumeMultiplier, key, error);
    else if (key == "SlidingLoop")
      ok = val.IsNull() || ReadField(val, p.SlidingLoop, key, error);
    else if (key == "StabSound")
      ok = ReadField(val, p.StabSound, key, error);
    else if (key == "ShotImpact")
      ok = val.IsNull() || ReadField(val, p.ShotImpact, key, error);
    else {
      // A misspelt key fails the whole material, where skipping it would quietly leave the field
      // at its default.
      error = "unknown key '" + key + "'";
      return false;
    }
    if (!ok) return false;
  }
  // This also replaces the path and name of out with empty ones, so they have to be set after this
  // call.
  out = std::move(p);
  return true;
}

engine::ResourceCache<PhysicalProperties>& PhysicalProperties::Cache() {
  // Built on the first call, so a material can be asked for during start-up without depending on
  // the order in which globals are constructed.
  static engine::ResourceCache<PhysicalProperties> cache(
      [](std::string_view path, std::string& error) {
        auto p = engine::ReadJsonAsset<PhysicalProperties>(path, "material", error);
        if (p) {
          p->path_ = std::string(path);
          // For "Materials/Wood" the slash is at 9 and the name starts at 10, "Wood". A path
          // without a slash is its own name.
          size_t slash = p->path_.rfind('/');
          p->name_ = slash == std::string::npos ? p->path_ : p->path_.substr(slash + 1);
        }
        return p;
      },
      {.keepAliveOnClear = true});  // every physical object points at its material
  return cache;
}

const PhysicalProperties* PhysicalProperties::Load(std::string_view resourcePath, std::string* error) {
  // The caller gets a plain pointer and must not delete it; the cache holds the ownership.
  return Cache().Get(resourcePath, error).get();
}

void PhysicalProperties::ClearCache() { Cache().Clear(); }

}  // namespace game

bool engine::MemberTraits<const game::PhysicalProperties*>::Read(const Value& v,
                                                                 const game::PhysicalProperties*& out,
                                                                 std::string& error) {
  // Passing the address of why makes Load hand the reason back to the template reader instead of
  // logging it.
  return ReadResourcePath(v, out, error, "material", [](const std::string& path, std::string& why) {
    return game::PhysicalProperties::Load(path, &why);
  });
}
