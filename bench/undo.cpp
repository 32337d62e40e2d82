// Undo and redo of a paste of 100 objects (95 crates and 5 people, 20 wires between the crates,
// half propagation wires and half steel bindings): the undo (capture of what the paste made,
// then the objects marked for removal), the frame that removes them, and the redo (the rebuild
// from the captured states), with the bytes the history holds while the paste is taken back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/CatalogWidgets.h"
#include "contraptions/ClipboardControllerBehaviour.h"
#include "contraptions/UndoControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "screen/GameClasses.h"
#include "tools/SteelBindingTool.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/UseWireTool.h"
#include "world/Global.h"

namespace {

using engine::GameObject;

struct Room {
  engine::Scene scene{"Play"};
  game::CatalogBehaviour* catalog = nullptr;
  game::UndoControllerBehaviour* history = nullptr;
  game::ClipboardControllerBehaviour* clipboard = nullptr;

  Room() {
    scene.CreateObject("World")->AddComponent<game::Global>();
    catalog = scene.CreateObject("Catalog")->AddComponent<game::CatalogBehaviour>();
    history = scene.CreateObject("Undo")->AddComponent<game::UndoControllerBehaviour>();
    clipboard = scene.CreateObject("Clipboard")->AddComponent<game::ClipboardControllerBehaviour>();
    scene.RunFrames(1);
    std::vector<GameObject*> objects;
    auto spawn = [&](const char* item, float x, float y) {
      const game::SpawnableAsset* asset = catalog->Catalog.FindItem(item);
      const engine::Template* t = asset ? asset->PrefabTemplate() : nullptr;
      if (!t) {
        std::fprintf(stderr, "no catalog item %s\n", item);
        std::abort();
      }
      // Made as the contraption bench makes them: one frame's spawns past the catalog's budget.
      GameObject* o = scene.Instantiate(*t, engine::Vec3(x, y, 0), 0);
      o->AddComponent<game::SerialiseInstructions>()->OriginalSpawnableAsset = asset->name;
      objects.push_back(o);
    };
    for (int i = 0; i < 95; ++i)
      spawn("Wooden crate", static_cast<float>(i % 19) * 2, 1 + static_cast<float>(i / 19) * 2);
    for (int i = 0; i < 5; ++i) spawn("Human", 45 + static_cast<float>(i) * 2, 1.05f);
    scene.RunFrames(1);
    game::ToolControllerBehaviour* tools = game::CreateToolController(scene);
    scene.RunFrames(1);
    auto* use = tools->gameObject().AddComponent<game::UseWireTool>();
    auto* steel = tools->gameObject().AddComponent<game::SteelBindingTool>();
    for (int i = 0; i < 20; ++i) {
      GameObject* a = objects[static_cast<size_t>(2 * i)];
      GameObject* b = objects[static_cast<size_t>(2 * i + 1)];
      game::WireTool* tool = i % 2 ? static_cast<game::WireTool*>(steel) : use;
      if (!tool->MakeWire(a->GetComponent<game::PhysicalBehaviour>(), a->transform().position().xy(),
                          b->GetComponent<engine::Rigidbody2D>(), b->transform().position().xy()))
        std::abort();
    }
    scene.RunFrames(1);
    // The originals copied, taken away, and pasted back up in the air: the paste is the entry.
    if (!clipboard->Copy(objects, {0, 0})) std::abort();
    for (GameObject* o : objects) scene.Destroy(o);
    scene.RunFrames(1);
    history->Clear();
    if (clipboard->Paste({0, 20}).size() != 100) std::abort();
    scene.RunFrames(1);
  }
};

Room& TheRoom() {
  static Room* room = new Room();  // one room for the whole run
  return *room;
}

void Check(bool ok, benchmark::State& state, const char* what) {
  if (!ok) state.SkipWithError(what);
}

// The undo itself: what the paste made is captured and marked for removal.
void BM_UndoPaste(benchmark::State& state) {
  Room& room = TheRoom();
  size_t held = 0;
  for (auto _ : state) {
    Check(room.history->UndoNewest(), state, "nothing to undo");
    state.PauseTiming();
    held = room.history->HeldBytes();
    room.scene.RunFrames(1);
    Check(room.history->RedoNext(), state, "nothing to redo");
    room.scene.RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["history_bytes_undone"] = static_cast<double>(held);
}

// The undo and the frame that takes the objects out of the world.
void BM_UndoPasteAndItsFrame(benchmark::State& state) {
  Room& room = TheRoom();
  for (auto _ : state) {
    Check(room.history->UndoNewest(), state, "nothing to undo");
    room.scene.RunFrames(1);
    state.PauseTiming();
    Check(room.history->RedoNext(), state, "nothing to redo");
    room.scene.RunFrames(1);
    state.ResumeTiming();
  }
}

// The redo: the 100 objects rebuilt from the states the undo kept, wires and all.
void BM_RedoPaste(benchmark::State& state) {
  Room& room = TheRoom();
  size_t held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Check(room.history->UndoNewest(), state, "nothing to undo");
    room.scene.RunFrames(1);
    state.ResumeTiming();
    Check(room.history->RedoNext(), state, "nothing to redo");
    state.PauseTiming();
    held = room.history->HeldBytes();
    room.scene.RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["history_bytes_redone"] = static_cast<double>(held);
}

// The frame after a redo, when the 100 objects and the 20 wires start.
void BM_RedoPasteAndItsFrame(benchmark::State& state) {
  Room& room = TheRoom();
  for (auto _ : state) {
    state.PauseTiming();
    Check(room.history->UndoNewest(), state, "nothing to undo");
    room.scene.RunFrames(1);
    state.ResumeTiming();
    Check(room.history->RedoNext(), state, "nothing to redo");
    room.scene.RunFrames(1);
  }
}

// A frame with the paste in the world and nothing undone, to set the two above against.
void BM_FrameAlone(benchmark::State& state) {
  Room& room = TheRoom();
  for (auto _ : state) room.scene.RunFrames(1);
}

BENCHMARK(BM_UndoPaste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoPasteAndItsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoPaste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoPasteAndItsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  game::RegisterGameClasses();
  engine::CollisionMatrix::Load();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
