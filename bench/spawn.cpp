// Spawning 50 people into an empty world (BM_Spawn/world:0) and into a world that already holds
// 500 settled crates (world:500). Each iteration spawns the crowd and runs the zero-length frame
// that starts it; the same frame of the world without the crowd, measured just before, is taken
// off, so the figure is what the spawn costs. Spawning should not grow with the world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "screen/GameClasses.h"
#include "world/Global.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kCrowd = 50;

void RegisterOnce() {
  static bool done = [] {
    game::RegisterGameClasses();
    return engine::CollisionMatrix::Load();
  }();
  (void)done;
}

void BM_Spawn(benchmark::State& state) {
  RegisterOnce();
  auto scene = std::make_unique<engine::Scene>("spawn");
  scene->MakeActive();
  scene->CreateObject("World")->AddComponent<game::Global>();
  scene->System<engine::PhysicsWorld>();
  engine::GameObject* floor = scene->CreateObject("Floor");
  floor->transform().SetPosition(engine::Vec3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
  const engine::Template* human = engine::Resources::LoadTemplate("Prefabs/People/Human");
  const engine::Template* crate = engine::Resources::LoadTemplate("Prefabs/Props/WoodenCrateSmall");
  const int world = static_cast<int>(state.range(0));
  for (int i = 0; i < world; ++i) {
    engine::GameObject* go =
        scene->Instantiate(*crate, {-40 + static_cast<float>(i % 100) * 0.8f, 0.4f + static_cast<float>(i / 100) * 0.8f, 0}, 0);
    go->GetComponent<game::PhysicalBehaviour>()->SpawnSpawnParticles = false;
  }
  scene->RunSeconds(5, kFrame);
  std::vector<engine::GameObject*> crowd;
  auto spawnOnce = [&] {
    for (int i = 0; i < kCrowd; ++i)
      crowd.push_back(scene->Instantiate(*human, {-45 + static_cast<float>(i) * 1.8f, 8, 0}, 0));
    scene->Tick(0);  // their starts
  };
  spawnOnce();  // the first person loads what every later one shares
  double quietMs = 0, spawnMs = 0;
  for (auto _ : state) {
    for (engine::GameObject* go : crowd) scene->Destroy(go);
    crowd.clear();
    scene->Tick(0);
    Clock::time_point t0 = Clock::now();
    scene->Tick(0);
    Clock::time_point t1 = Clock::now();
    spawnOnce();
    Clock::time_point t2 = Clock::now();
    double quiet = std::chrono::duration<double>(t1 - t0).count();
    double spawn = std::chrono::duration<double>(t2 - t1).count() - quiet;
    quietMs += quiet * 1e3;
    spawnMs += spawn * 1e3;
    state.SetIterationTime(spawn);
  }
  state.counters["objects"] = static_cast<double>(scene->objectCount());
  state.counters["quiet_frame_ms"] = quietMs / static_cast<double>(state.iterations());
  state.counters["per_person_ms"] = spawnMs / static_cast<double>(state.iterations()) / kCrowd;
}
BENCHMARK(BM_Spawn)->ArgName("world")->Arg(0)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
