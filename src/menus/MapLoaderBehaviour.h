#pragma once
// In the game scene, over the default scenery (its children): on creation, replaces them with
// the chosen map. The choice outlives the scene, so starting again without a new choice loads
// the same map.
#include <memory>
#include <vector>

#include "platform/ComponentClass.h"

namespace game {

struct Map;

class MapLoaderBehaviour : public engine::Component {
  SANDBOX_COMPONENT(MapLoaderBehaviour)
 public:
  // The map chosen in the menu; empty until one is.
  static std::shared_ptr<const Map> CurrentMap;
  // Loaded instead of CurrentMap when set (scene configuration).
  std::shared_ptr<const Map> MapLoadOverride;
  // Default scenery that is not among the children (kept as roots, where others look for it).
  std::vector<engine::Handle<engine::GameObject>> defaultScenery;

  static MapLoaderBehaviour* main(const engine::Scene& scene);
  void OnCreate() override;
  void OnDestroyed() override;
  // Puts `map` in place of what the loader holds now (the default scenery or an earlier map).
  void Load(const std::shared_ptr<const Map>& map);
  const Map* loaded() const { return loaded_.get(); }

 private:
  std::shared_ptr<const Map> loaded_;
};

}  // namespace game
