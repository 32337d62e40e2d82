/*
 * Shows one map and turns taps on it into a choice and, on a quick second tap, a scene switch.
 * Select writes the static CurrentMap, tests the heat left by the previous tap, then reheats it
 * and has the list refresh its markers.
 */
#include "menus/MapViewBehaviour.h"

#include <algorithm>

#include "menus/Map.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/MapSelectionMenuBehaviour.h"
#include "menus/SceneSwitchBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MapViewBehaviour)
void MapViewBehaviour::Describe(engine::ClassBuilder<MapViewBehaviour>& c) {
  c.MemberVia<float>(
      "clickHeat", [](const MapViewBehaviour& v) { return v.clickHeat_; },
      [](MapViewBehaviour& v) -> float& { return v.clickHeat_; }, engine::kMemberNonSerialised);
  c.MemberVia<bool>(
      "alreadyLoaded", [](const MapViewBehaviour& v) { return v.alreadyLoaded_; },
      [](MapViewBehaviour& v) -> bool& { return v.alreadyLoaded_; }, engine::kMemberNonSerialised);
}

void MapViewBehaviour::OnStart() {
  if (!map) return;
  if (label) label->text = map->name;
  if (image)
    if (auto t = engine::Texture::Load(map->Thumbnail)) image->texture = {t->DeviceId(), t->width(), t->height()};
}

// The heat is the list's when there is one, so a second tap on another map starts that one.
float& MapViewBehaviour::Heat() {
  MapSelectionMenuBehaviour* list = MapSelectionMenuBehaviour::main(scene());
  return list ? list->clickHeat : clickHeat_;
}

float MapViewBehaviour::clickHeat() { return Heat(); }

void MapViewBehaviour::OnFrame() {
  // With a list present, the list cools the shared heat itself; a view cools only its own fallback
  // value.
  if (!MapSelectionMenuBehaviour::main(scene()))
    clickHeat_ = std::clamp(clickHeat_ - time().unscaledDeltaTime, 0.0f, 1.0f);
}

void MapViewBehaviour::Select() {
  // Set before any switch, so the scene being started finds the new choice.
  MapLoaderBehaviour::CurrentMap = map;
  // A reference, so the write below reaches the shared heat. The test must come before that write:
  // a tap 0.1 seconds after the last finds 0.1 and switches, while one after 0.18 seconds finds
  // 0.02 and counts as a first tap.
  float& heat = Heat();
  if (heat > SecondTapAbove && !alreadyLoaded_) {
    // Never reset here, so further quick taps on this view cannot start the load again.
    alreadyLoaded_ = true;
    // A switch on this view's own object takes precedence over one found elsewhere in the scene.
    if (auto* sw = gameObject().GetComponent<SceneSwitchBehaviour>())
      sw->Switch();
    else if (auto* any = scene().FindObjectOfType<SceneSwitchBehaviour>())
      any->Switch();
  }
  heat = TapHeat;
  if (auto* list = MapSelectionMenuBehaviour::main(scene())) list->UpdateMapViews();
}

}  // namespace game
