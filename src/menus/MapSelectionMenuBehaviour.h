#pragma once
// The menu's map list: one view per map, made before the first frame under the list element
// (whose layout arranges them), and the markers of the chosen map.
#include <memory>
#include <vector>

#include "platform/ComponentClass.h"

namespace engine {
class UiElement;
}

namespace game {

struct Map;
class MapViewBehaviour;

class MapSelectionMenuBehaviour : public engine::Component {
  SANDBOX_COMPONENT(MapSelectionMenuBehaviour)
 public:
  std::vector<std::shared_ptr<const Map>> Maps;
  bool AutoPopulateMapList = true;  // every map of the "Maps" folder, in name order
  engine::UiElement* list = nullptr;  // where the views go
  // The double-tap window, shared by every view of the list.
  float clickHeat = 0;

  static MapSelectionMenuBehaviour* main(const engine::Scene& scene);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void UpdateMapViews();
  const std::vector<engine::Handle<MapViewBehaviour>>& views() const { return views_; }

 private:
  std::vector<engine::Handle<MapViewBehaviour>> views_;
};

}  // namespace game
