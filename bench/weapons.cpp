// Weapons in a busy scene. Each pair runs the same scene with and without the weapon work, in the
// same run, so the difference is what the weapons cost per frame:
//   BM_Props/explode:0 vs explode:1: 500 crates in a pit; 20 grenades go off in one frame
//     (fragment rays, blast marks, effect objects) in every measured frame; explode:2 leaves
//     the effect objects out, to show what they cost.
//   BM_Crates/fire:0 vs fire:1: a machine gun and a row of 12 wooden crates; the trigger is held,
//     about 20 rounds a second, each round going through several crates.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderClasses.h"
#include "weapons/ExplosiveBehaviour.h"
#include "weapons/FirearmBehaviour.h"
#include "weapons/WeaponClasses.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void RegisterOnce() {
  static bool done = [] {
    engine::RegisterPhysicsClasses();
    engine::RegisterRenderClasses();
    engine::RegisterAudioClasses();
    game::RegisterWorldClasses();
    game::RegisterPhysicsGameClasses();
    game::RegisterWeaponClasses();
    return engine::CollisionMatrix::Load();
  }();
  (void)done;
}

struct World {
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("bench");
  World() {
    RegisterOnce();
    scene->CreateObject("World")->AddComponent<game::Global>();
    scene->System<engine::PhysicsWorld>();
  }
  void Static(engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = scene->CreateObject("Wall");
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  }
  engine::GameObject* Prop(const char* path, engine::Vec2 at) {
    const engine::Template* t = engine::Resources::LoadTemplate(path);
    engine::GameObject* go = scene->Instantiate(*t, {at.x, at.y, 0}, 0);
    if (auto* p = go->GetComponent<game::PhysicalBehaviour>()) p->SpawnSpawnParticles = false;
    return go;
  }
};

// 500 small crates settled in a pit 40 units wide.
std::unique_ptr<World> PropPit() {
  auto w = std::make_unique<World>();
  w->Static({0, -0.5f}, {42, 1});
  w->Static({-20.5f, 15}, {1, 30});
  w->Static({20.5f, 15}, {1, 30});
  for (int i = 0; i < 500; ++i)
    w->Prop("Prefabs/Props/WoodenCrateSmall",
            {-19 + static_cast<float>(i % 50) * 0.78f, 0.5f + static_cast<float>(i / 50) * 0.8f});
  w->scene->RunSeconds(3, kFrame);
  return w;
}

void BM_Props(benchmark::State& state) {
  const bool explode = state.range(0) != 0;
  const bool effects = state.range(0) == 1;
  auto w = PropPit();
  engine::Scene& scene = *w->scene;
  for (auto _ : state) {
    if (explode) {
      state.PauseTiming();
      // Last round's effects go, so every measured frame starts from the same crowd.
      for (engine::GameObject* r : scene.roots())
        if (r->name == "ExplosionParticleSystem") scene.Destroy(r);
      scene.RunFrames(1, kFrame);
      std::vector<game::ExplosiveBehaviour*> grenades;
      for (int i = 0; i < 20; ++i)
        grenades.push_back(w->Prop("Prefabs/Weapons/Grenade", {-18 + static_cast<float>(i) * 1.9f, 9})
                               ->GetComponent<game::ExplosiveBehaviour>());
      scene.RunFrames(1, kFrame);
      state.ResumeTiming();
      for (auto* g : grenades) {
        g->ParticleEffectAndSound = effects;
        g->Arm(0);
      }
    }
    scene.RunFrames(1, kFrame);
  }
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_Props)->ArgName("explode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Crates(benchmark::State& state) {
  const bool fire = state.range(0) != 0;
  World w;
  engine::Scene& scene = *w.scene;
  w.Static({10, -0.5f}, {40, 1});
  for (int i = 0; i < 12; ++i)
    w.Prop("Prefabs/Props/WoodenCrateSmall", {4 + static_cast<float>(i) * 1.2f, 0.35f});
  engine::GameObject* gunObject = w.Prop("Prefabs/Weapons/MachineGun", {0, 0.45f});
  auto* gun = gunObject->GetComponent<game::FirearmBehaviour>();
  gun->rb->SetBodyType(engine::RigidbodyType2D::Kinematic);  // held still, as a hand would
  gun->AutomaticFireInterval = 0.049f;                       // three frames a round at 60 frames a second
  scene.RunSeconds(1, kFrame);
  const game::ActivationPropagation held(true);
  int frames = 0;
  for (auto _ : state) {
    if (fire) gunObject->SendMessage(game::msg::UseContinuous, held);
    scene.RunFrames(1, kFrame);
    ++frames;
  }
  state.counters["rounds_per_s"] = frames ? gun->bulletsFired / (frames * kFrame) : 0;
}
BENCHMARK(BM_Crates)->ArgName("fire")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
