#pragma once
// A map: its name, description, thumbnail and what its scenery is made of (ground pieces,
// scenery shapes, sky, backdrop, gravity, ambience). Maps are data files in the content folder
// "Maps"; a file that breaks a rule is refused as a whole with the reason, never half-built.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace engine {
class GameObject;
class Scene;
class Value;
}  // namespace engine

namespace game {

struct MapPiece {
  std::string name;
  engine::Vec2 centre{}, size{1, 1};
  float angle = 0;         // degrees
  std::string material;    // ground only: a name in Materials/
  std::string tile;        // sprite tiled over it; a plain block when empty
  engine::Color colour{1, 1, 1, 1};
  // Under the top row of tiles, one plain block of this colour instead of more rows (earth under
  // grass); none: tiles all the way down.
  std::optional<engine::Color> deep;
  int order = 0;           // drawing order within its layer
  std::string layer;       // scenery only: a sorting layer (Background by default)
};

// Water or lava, kept as a region until the liquids can fill it.
struct MapVolume {
  std::string kind;  // "Water" or "Lava"
  engine::Vec2 centre{}, size{1, 1};
};

struct Map {
  std::string name;
  std::string Description;
  std::string Thumbnail;  // sprite resource path
  engine::Color sky{0.45f, 0.66f, 0.86f, 1};
  std::string backdrop;   // sprite resource path, repeated along the ground line
  engine::Color backdropColour{1, 1, 1, 1};
  float backdropWidth = 52;
  engine::Vec2 boundsCentre{0, 20}, boundsExtents{60, 24};
  std::vector<MapPiece> ground, scenery;
  std::vector<MapVolume> volumes;
  // MapConfig's values.
  engine::Vec2 Gravity{0, -9.81f};
  float GravityStrengthMultiplier = 1;
  bool OverrideAmbientSounds = false;
  float AmbienceChance = 0.5f;
  std::vector<std::string> AmbienceClips;
  float WindStrength = 3;

  static constexpr const char* kFolder = "Maps";
  static constexpr size_t kMaxPieces = 512, kMaxVolumes = 16, kMaxClips = 16;
  static constexpr float kMaxCoordinate = 20000;

  // "Maps/<name>", cached; null (with the reason logged) when missing or refused.
  static std::shared_ptr<const Map> Load(std::string_view name);
  // Every map of the folder, in name order, the refused ones left out.
  static std::vector<std::shared_ptr<const Map>> All();
  static bool FromValue(const engine::Value& v, Map& out, std::string& error);

  // Builds the map's scenery (its object template) under parent; returns its root, which
  // carries the MapConfig.
  engine::GameObject* Instantiate(engine::Scene& scene, engine::GameObject* parent) const;
};

}  // namespace game
