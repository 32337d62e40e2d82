#pragma once
// What the catalog needs from the contraption store, which sits above it: the list of saved
// contraptions, their pictures and rebuilding one into the world. The store fills these in when
// it starts; until then the saved-contraptions category is simply empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {
class GameObject;
class Scene;
class Texture;
}  // namespace engine

namespace game {

struct ContraptionMetaData {
  std::string Name;         // folder and file name in the store
  std::string DisplayName;  // caption
  std::string Version;      // the game version that saved it
  std::string isLocal;      // "True" for the player's own saves (no remove button)

  bool IsLocal() const;
  bool IsCurrentVersion() const;
};

inline constexpr const char* kGameVersion = "1.6";

struct ContraptionLink {
  std::function<std::vector<ContraptionMetaData>()> List;
  std::function<std::shared_ptr<engine::Texture>(const ContraptionMetaData&)> Thumbnail;
  // Rebuilds the saved contraption around a world point, mirrored when asked; returns the roots.
  std::function<std::vector<engine::GameObject*>(const ContraptionMetaData&, bool flipped, engine::Vec2 at)>
      Spawn;
  // Asks the player and removes the saved contraption (the catalog's remove button).
  std::function<void(const ContraptionMetaData&)> Remove;

  // The scene's link (the contraption screens set it up in the scenes that have a store).
  static ContraptionLink& Current(engine::Scene& scene);
};

}  // namespace game
