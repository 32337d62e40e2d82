// Saving and loading a contraption of 100 objects (95 crates and 5 people, 20 wires between the
// crates, half propagation wires and half steel bindings): capture, encode, write, read, decode
// and rebuild, each alone and the whole round trip, with the bytes on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ContraptionRoom.h"
#include "catalog/CatalogControls.h"
#include "catalog/SpawnableAsset.h"
#include "contraptions/ContraptionFile.h"
#include "contraptions/ContraptionStore.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "screen/GameClasses.h"
#include "world/Global.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

struct Room {
  engine::Scene scene{"Play"};
  game::CatalogData catalog = game::CatalogData::Load("Catalog/CatalogData");
  std::vector<GameObject*> objects;
  // The process id in the name keeps two benches running at once from writing over each other's
  // file.
  fs::path file = fs::temp_directory_path() / ("bench-contraption-" + std::to_string(::getpid()) + ".vorp");

  // The order matters: the items are loaded against the categories already read, and
  // BuildContraptionRoom then finds its crates and people among them, aborting the run if one is
  // missing.
  Room() {
    catalog.Items = game::SpawnableAsset::LoadFolder("SpawnableAssets", catalog.Categories);
    scene.CreateObject("World")->AddComponent<game::Global>();
    objects = bench::BuildContraptionRoom(scene, catalog);
  }
  ~Room() { fs::remove(file); }

  // Works on the room's original objects only, not on rebuilt copies. A failed conversion ends the
  // program, so no phase is timed on a partial state.
  game::ObjectStates Capture() {
    game::ObjectStates states;
    std::string error;
    if (!game::ObjectStateConverter::Convert(objects, {0, 0}, states, error)) std::abort();
    return states;
  }
  // Adds a second set of objects to the scene beside the originals. The caller hands the returned
  // list to Remove, or the next pass would run in a fuller scene.
  std::vector<GameObject*> Rebuild(const game::ObjectStates& states) {
    std::vector<GameObject*> made;
    std::string error;
    if (!game::ObjectStateConverter::Convert(scene, catalog, states, {0, 20}, false, made, error))
      std::abort();
    return made;
  }
  // Gone, and one frame run, as the game would, so the physics world forgets them too.
  void Remove(const std::vector<GameObject*>& made) {
    for (GameObject* o : made) scene.DestroyImmediate(o);
    scene.RunFrames(1);
  }
};

// The room is built on the first call, so whichever benchmark runs first builds it, ahead of its
// timed loop.
Room& TheRoom() {
  static Room* room = new Room();  // kept for the whole run: every phase works on the same room
  return *room;
}

// A view of the same memory, not a copy: the vector must outlive it. A temporary vector will do
// only within the one full expression that uses the view.
std::string_view AsText(const std::vector<uint8_t>& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

void BM_Capture(benchmark::State& state) {
  Room& room = TheRoom();
  for (auto _ : state) benchmark::DoNotOptimize(room.Capture());
}

void BM_Encode(benchmark::State& state) {
  Room& room = TheRoom();
  // Captured once, ahead of the loop, so that only the encoding is timed.
  const auto states = room.Capture();
  size_t bytes = 0;
  for (auto _ : state) bytes = game::ContraptionFile::EncodeBytes(states).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Write(benchmark::State& state) {
  Room& room = TheRoom();
  const auto bytes = game::ContraptionFile::EncodeBytes(room.Capture());
  for (auto _ : state)
    if (!engine::Files::WriteAtomically(room.file, AsText(bytes))) state.SkipWithError("write failed");
}

void BM_Read(benchmark::State& state) {
  Room& room = TheRoom();
  // Writes its own file first, so this phase also works when a filter leaves BM_Write out.
  engine::Files::WriteAtomically(room.file, AsText(game::ContraptionFile::EncodeBytes(room.Capture())));
  for (auto _ : state) {
    // A new string each pass, so the read can't reuse the memory of the pass before.
    std::string text;
    engine::Files::ReadRegularFile(room.file, text);
    benchmark::DoNotOptimize(text);
  }
}

void BM_Decode(benchmark::State& state) {
  Room& room = TheRoom();
  const auto bytes = game::ContraptionFile::EncodeBytes(room.Capture());
  for (auto _ : state) {
    game::ObjectStates states;
    std::string error;
    if (!game::ContraptionFile::DecodeBytes(bytes, states, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(states);
  }
}

// The gap between this and BM_InstantiateOnly is what restoring the saved state costs on top of
// making the objects.
void BM_Rebuild(benchmark::State& state) {
  Room& room = TheRoom();
  const auto states = room.Capture();
  for (auto _ : state) {
    auto made = room.Rebuild(states);
    // Clearing away is not part of a rebuild, so the clock stops for it. Without the removal, ten
    // passes would leave 1000 extra objects in the scene.
    state.PauseTiming();
    room.Remove(made);
    state.ResumeTiming();
  }
}

// What a rebuild cannot go below: the same 100 objects made from their templates, nothing restored.
void BM_InstantiateOnly(benchmark::State& state) {
  Room& room = TheRoom();
  // The templates are looked up before the loop, by the asset name each object was spawned with,
  // so the catalog search stays out of the measured floor.
  std::vector<const engine::Template*> templates;
  for (GameObject* o : room.objects)
    templates.push_back(
        room.catalog.FindItem(o->GetComponent<game::SerialiseInstructions>()->OriginalSpawnableAsset)
            ->PrefabTemplate());
  for (auto _ : state) {
    std::vector<GameObject*> made;
    for (const engine::Template* t : templates)
      made.push_back(room.scene.Instantiate(*t, engine::Vec3(0, 20, 0), 0));
    state.PauseTiming();
    room.Remove(made);
    state.ResumeTiming();
  }
}

// Capture, encode, write, read, decode, rebuild.
void BM_RoundTrip(benchmark::State& state) {
  Room& room = TheRoom();
  size_t bytes = 0;
  for (auto _ : state) {
    const auto encoded = game::ContraptionFile::EncodeBytes(room.Capture());
    engine::Files::WriteAtomically(room.file, AsText(encoded));
    std::string text;
    engine::Files::ReadRegularFile(room.file, text);
    game::ObjectStates states;
    std::string error;
    // DecodeBytes is given bytes while the file was read as text, so the text is copied into a
    // vector here. That copy counts in the round trip but not in BM_Decode, which starts from
    // bytes.
    if (!game::ContraptionFile::DecodeBytes(std::vector<uint8_t>(text.begin(), text.end()), states, error))
      state.SkipWithError(error.c_str());
    auto made = room.Rebuild(states);
    // Taken from the encoded bytes that were written, so the counter reports the size on disk from
    // the last pass.
    bytes = encoded.size();
    state.PauseTiming();
    room.Remove(made);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The classes and the collision matrix must be in place before the first benchmark calls
  // TheRoom, which creates the scene and its components.
  game::RegisterGameClasses();
  engine::CollisionMatrix::Load();
  // Takes the library's own flags out of argv, such as the filter that picks single phases.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
