/*
 * Swaps the scenery under this object for a map and registers itself as the scene's loader
 * service. CurrentMap is static, so a choice made in one scene is still there when OnCreate runs
 * in the next.
 */
#include "menus/MapLoaderBehaviour.h"

#include "menus/Map.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

std::shared_ptr<const Map> MapLoaderBehaviour::CurrentMap;

SANDBOX_DEFINE_COMPONENT(MapLoaderBehaviour)
void MapLoaderBehaviour::Describe(engine::ClassBuilder<MapLoaderBehaviour>&) {}

MapLoaderBehaviour* MapLoaderBehaviour::main(const engine::Scene& scene) {
  MapLoaderBehaviour* c = scene.Service<MapLoaderBehaviour>();
  return c && !c->IsBeingDestroyed() ? c : nullptr;
}

void MapLoaderBehaviour::OnCreate() {
  scene().AddService(*this);
  std::shared_ptr<const Map> map = MapLoadOverride ? MapLoadOverride : CurrentMap;
  if (map) Load(map);  // else the default scenery stays
}

void MapLoaderBehaviour::OnDestroyed() {
  // Another loader may have taken over the service by now, and its registration must stay.
  if (scene().Service<MapLoaderBehaviour>() == this) scene().RemoveService(*this);
}

void MapLoaderBehaviour::Load(const std::shared_ptr<const Map>& map) {
  if (!map) return;
  // The default scenery is only switched off; an earlier map goes.
  for (engine::GameObject* child : std::vector<engine::GameObject*>(gameObject().children())) {
    // The loop walks a copy of the children because destroying one changes the real list. This
    // test needs the earlier map's name, so loaded_ is reassigned only after the loop.
    if (loaded_ && child->name == loaded_->name && child->activeSelf())
      scene().DestroyImmediate(child);
    else
      child->SetActive(false);
  }
  for (auto& h : defaultScenery)
    if (engine::GameObject* go = h.Get()) go->SetActive(false);
  loaded_ = map;
  map->Instantiate(scene(), &gameObject());
}

}  // namespace game
