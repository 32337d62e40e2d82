/*
 * Builds the menu's map cards and keeps their shared state. OnCreate registers the service and
 * fills Maps, OnStart turns each map into a view object with its UI elements, and OnFrame cools
 * the tap heat. A card's click goes to its view's Select, which sets the choice and calls back
 * into UpdateMapViews to move the marker.
 */
#include "menus/MapSelectionMenuBehaviour.h"

#include <algorithm>

#include "menus/Map.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/MapViewBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTheme.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MapSelectionMenuBehaviour)
void MapSelectionMenuBehaviour::Describe(engine::ClassBuilder<MapSelectionMenuBehaviour>& c) {
  c.Member("AutoPopulateMapList", &MapSelectionMenuBehaviour::AutoPopulateMapList);
  c.Member("clickHeat", &MapSelectionMenuBehaviour::clickHeat, engine::kMemberNonSerialised);
}

MapSelectionMenuBehaviour* MapSelectionMenuBehaviour::main(const engine::Scene& scene) {
  MapSelectionMenuBehaviour* c = scene.Service<MapSelectionMenuBehaviour>();
  return c && !c->IsBeingDestroyed() ? c : nullptr;
}

void MapSelectionMenuBehaviour::OnCreate() {
  scene().AddService(*this);
  // Replaces whatever Maps held before; a hand-made list needs the flag off.
  if (AutoPopulateMapList) Maps = Map::All();
}

void MapSelectionMenuBehaviour::OnDestroyed() {
  if (scene().Service<MapSelectionMenuBehaviour>() == this) scene().RemoveService(*this);
}

// Cooling uses unscaled time, so a changed time scale does not stretch the double-tap window. From
// a tap's 0.2 the heat reaches the 0.025 threshold after 0.175 seconds.
void MapSelectionMenuBehaviour::OnFrame() { clickHeat = std::clamp(clickHeat - time().unscaledDeltaTime, 0.0f, 1.0f); }

void MapSelectionMenuBehaviour::OnStart() {
  for (const auto& map : Maps) {
    if (!map) continue;
    engine::GameObject* go = scene().CreateObject("Map view " + map->name, &gameObject());
    auto* view = go->AddComponent<MapViewBehaviour>();
    view->map = map;
    // Without a list the view object is still made, but its element pointers stay null, which the
    // view checks before using them.
    if (list) {
      // A card: the thumbnail, the name under it, and an accent frame while it is the choice.
      auto* button = list->Add<engine::UiButton>();
      button->name = map->name;
      button->size = {200, 150};
      button->cornerRadius = 12;
      auto* marker = button->Add<engine::UiPanel>();
      marker->name = "Selected";
      marker->raycastTarget = false;
      marker->colour = engine::UiTheme::Default().accent;
      marker->cornerRadius = 14;
      // Negative insets push the frame 4 units past each edge: 208 by 158 around the 200 by 150
      // card.
      marker->Stretch(-4, -4, -4, -4);
      marker->visible = false;
      auto* image = button->Add<engine::UiImage>();
      image->cornerRadius = 8;
      image->preserveAspect = false;
      // The larger last inset leaves room for the name: the image ends at 150 - 36 = 114, and the
      // label covers 116 to 146.
      image->Stretch(8, 8, 8, 36);
      auto* label = button->Add<engine::UiText>();
      label->fontSize = 19;
      label->align = engine::TextAlign::Center;
      label->valign = engine::TextVAlign::Middle;
      label->wrap = false;
      label->anchorMin = {0, 1};
      label->anchorMax = {1, 1};
      label->pivot = {0, 1};
      label->position = {0, -4};
      label->size = {0, 30};
      view->label = label;
      view->image = image;
      view->selected = marker;
      view->mapButton = button;
      button->interactable = true;
      // The handle makes a click harmless once the view is gone.
      button->onClick.AddListener([h = engine::Handle<MapViewBehaviour>(view)] {
        if (MapViewBehaviour* v = h.Get()) v->Select();
      });
    }
    views_.emplace_back(view);
  }
  // A map may already be chosen from an earlier visit, so the markers are set as soon as views_ is
  // filled.
  UpdateMapViews();
}

// Maps are matched by name, not by pointer, so a separately loaded object for the same map still
// counts as the choice. With nothing chosen, every marker is hidden.
void MapSelectionMenuBehaviour::UpdateMapViews() {
  for (auto& h : views_)
    if (MapViewBehaviour* v = h.Get(); v && v->selected)
      v->selected->visible = v->map && MapLoaderBehaviour::CurrentMap &&
                             v->map->name == MapLoaderBehaviour::CurrentMap->name;
}

}  // namespace game
