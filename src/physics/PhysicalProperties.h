#pragma once
// A material: friction and bounce, sharpness, softness, how it burns, conducts and sounds.
// Loaded once by resource path ("Materials/Wood") and shared read-only by every object of it.
#include <string>
#include <string_view>
#include <vector>

#include "physics/SharpAxis.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {
template <class T>
class ResourceCache;
}

namespace game {

class PhysicalProperties {
 public:
  engine::PhysicsMaterial2D PhysicMaterial;
  bool Sharp = false;
  float SharpForceThresholdMultiplier = 1;
  std::vector<SharpAxis> SharpAxes;
  float Softness = 0;
  float Brittleness = 0;
  float Buoyancy = 0;
  float Flammability = 0;
  float MagneticAttractionIntensity = 0;
  bool Conducting = false;
  float BurningTemperatureThreshold = 5000;
  float HeatTransferSpeedMultiplier = 1;
  float Burnrate = 0;
  // Sounds and the shot effect are named by resource path; their users load them.
  std::vector<std::string> SoftImpact;
  std::vector<std::string> HardImpact;
  float ImpactIntensityMutliplier = 1;
  float HitVolumeMultiplier = 1;
  std::string SlidingLoop;
  std::vector<std::string> StabSound;
  std::string ShotImpact;

  // The resource path it was loaded from, and its last part as its name ("Wood").
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }

  // Cached for the program's life, and so is a miss (until Resources::ClearCache): null when the
  // file is missing or malformed, with the reason in error, or logged once when error is null.
  static const PhysicalProperties* Load(std::string_view resourcePath, std::string* error = nullptr);
  // Reads the JSON form; unknown keys and wrongly typed values are errors.
  static bool FromValue(const engine::Value& v, PhysicalProperties& out, std::string& error);
  static void ClearCache();

 private:
  static engine::ResourceCache<PhysicalProperties>& Cache();
  std::string path_, name_;
};

}  // namespace game

// A member of type const PhysicalProperties* reads "Materials/Wood" from templates.
template <>
struct engine::MemberTraits<const game::PhysicalProperties*> {
  static const char* Name() { return "material asset"; }
  static Value Write(const game::PhysicalProperties* p) { return p ? Value(p->path()) : Value(); }
  static bool Read(const Value& v, const game::PhysicalProperties*& out, std::string& error);
};
