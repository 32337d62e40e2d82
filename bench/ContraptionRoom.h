#pragma once
// The contraption the save and undo benches work on: 95 crates and 5 people from the catalog,
// 20 wires between the crates (half propagation wires, half steel bindings), made as the game
// makes them: spawned with their catalog record, wired by the wire tools.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "catalog/SpawnableAsset.h"
#include "catalog/CatalogControls.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "tools/SteelBindingTool.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/UseWireTool.h"

namespace bench {

inline std::vector<engine::GameObject*> BuildContraptionRoom(engine::Scene& scene, const game::CatalogData& catalog) {
  std::vector<engine::GameObject*> objects;
  auto spawn = [&](const char* item, float x, float y) {
    const game::SpawnableAsset* asset = catalog.FindItem(item);
    const engine::Template* t = asset ? asset->PrefabTemplate() : nullptr;
    if (!t) {
      std::fprintf(stderr, "no catalog item %s\n", item);
      std::abort();
    }
    // All in one frame, past the catalog's spawn budget: straight from the templates.
    engine::GameObject* o = scene.Instantiate(*t, engine::Vec3(x, y, 0), 0);
    o->AddComponent<game::SerialiseInstructions>()->OriginalSpawnableAsset = asset->name;
    objects.push_back(o);
  };
  for (int i = 0; i < 95; ++i)
    spawn("Wooden crate", static_cast<float>(i % 19) * 2, 1 + static_cast<float>(i / 19) * 2);
  for (int i = 0; i < 5; ++i) spawn("Human", 45 + static_cast<float>(i) * 2, 1.05f);
  scene.RunFrames(1);
  game::ToolControllerBehaviour* tools = game::CreateToolController(scene);
  scene.RunFrames(1);
  // The tools as the wire command makes them: components of the tool controller's object.
  auto* use = tools->gameObject().AddComponent<game::UseWireTool>();
  auto* steel = tools->gameObject().AddComponent<game::SteelBindingTool>();
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* a = objects[static_cast<size_t>(2 * i)];
    engine::GameObject* b = objects[static_cast<size_t>(2 * i + 1)];
    game::WireTool* tool = i % 2 ? static_cast<game::WireTool*>(steel) : use;
    if (!tool->MakeWire(a->GetComponent<game::PhysicalBehaviour>(), a->transform().position().xy(),
                        b->GetComponent<engine::Rigidbody2D>(), b->transform().position().xy())) {
      std::fprintf(stderr, "wire %d was not made\n", i);
      std::abort();
    }
  }
  scene.RunFrames(1);
  return objects;
}

}  // namespace bench
