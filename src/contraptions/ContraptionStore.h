#pragma once
// The contraption store as the play scene uses it: saving a selection (capture, thumbnail,
// files, the player's notification), loading one back into the world, removing one, and the
// link the catalog lists and spawns saved contraptions through.
#include <string>
#include <vector>

#include "contraptions/ObjectState.h"

namespace engine {
struct Image;
class Scene;
}  // namespace engine

namespace game {

struct CatalogData;

struct ContraptionStore {
  static constexpr int kThumbnailResolution = 512;
  static constexpr float ThumbnailPadding = 1;

  // Renders the states off screen, rebuilt on a stage of their own (a scene that lives only as
  // long as the picture takes), one frame run so that they look as they do in play.
  static bool CreateThumbnail(const ObjectStates& states, const CatalogData& catalog, int resolution,
                              engine::Image& out, std::string& error);

  // The whole save the save page does: an empty or blank name becomes "Contraption NNNN"; then
  // capture, thumbnail and files, and "saved succesfully" or "saved with errors". Returns the
  // name used (empty when nothing was saved).
  static std::string Save(engine::Scene& scene, const std::vector<engine::GameObject*>& objects,
                          engine::Vec2 origin, const std::string& typedName, std::string* failure = nullptr);

  // Loads a saved contraption and rebuilds it around a world point. False (error) when it cannot
  // be read or rebuilt; then nothing is in the world. A file that reads but holds no usable
  // states rebuilds as nothing.
  static bool Load(engine::Scene& scene, const std::string& name, engine::Vec2 at, bool flipped,
                   std::vector<engine::GameObject*>& created, std::string& error);

  // The catalog's view of the store in this scene: its list, its pictures and its spawns.
  static void Install(engine::Scene& scene);
};

void RegisterContraptionClasses();
void RegisterContraptionScenarioCommands();
void RegisterHistoryScenarioCommands();

}  // namespace game
