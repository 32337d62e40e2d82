#pragma once
// One map in the map list: its thumbnail and name. A tap chooses the map; a second tap within
// the double-tap window (on this view or another) starts the game on it.
#include <memory>

#include "platform/ComponentClass.h"

namespace engine {
class UiButton;
class UiElement;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

struct Map;

class MapViewBehaviour : public engine::Component {
  SANDBOX_COMPONENT(MapViewBehaviour)
 public:
  // A second tap counts while the heat is above this; a tap sets it to TapHeat.
  static constexpr float TapHeat = 0.2f, SecondTapAbove = 0.025f;

  std::shared_ptr<const Map> map;
  engine::UiText* label = nullptr;
  engine::UiImage* image = nullptr;
  engine::UiElement* selected = nullptr;  // shown while this view's map is the current one
  engine::UiButton* mapButton = nullptr;

  void OnStart() override;
  void OnFrame() override;
  void Select();
  float clickHeat();
  bool alreadyLoaded() const { return alreadyLoaded_; }

 private:
  float& Heat();
  float clickHeat_ = 0;
  bool alreadyLoaded_ = false;
};

}  // namespace game
