#pragma once
// On the root of a map's scenery: the map's gravity and, when it overrides them, its ambient
// sounds, handed to the ambient sound player of the loader above it before the first frame.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace game {

struct AmbientSoundConfig {
  float Chance = 0.5f;             // per second
  std::vector<std::string> Clips;  // sound resource paths
};

class MapConfig : public engine::Component {
  SANDBOX_COMPONENT(MapConfig)
 public:
  engine::Vec2 Gravity{0, -9.81f};
  float GravityStrengthMultiplier = 1;
  bool OverrideAmbientSounds = false;
  AmbientSoundConfig Ambience;
  // The map's look and weather: the camera's sky and the wind's base strength.
  engine::Color Sky{0.45f, 0.66f, 0.86f, 1};
  float WindStrength = 3;

  void OnStart() override;
};

}  // namespace game
