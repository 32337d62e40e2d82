// Whole frames of the play scene as a player runs it: the default map, 50 people standing in a
// row and 300 crates in a pile, settled. BM_Frame/busy:0 is the settled world; busy:1 adds a
// burning crate and a machine gun firing into the wall. Each frame's time is split into
// physics (the scene systems' physics steps: the Box2D step and the layer around it), drawing
// preparation (the before-draw hooks and the systems' drawing, on the null device: no GPU) and
// game systems (the rest of the frame), printed as ms a frame.
// With --count-instructions=BUSY N it runs N frames of one case with callgrind's collection
// switched on just around them (under valgrind --tool=callgrind --collect-atstart=no).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

#include "PlayScene.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "weapons/FirearmBehaviour.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

// Where the frame's phases begin and end, told by two systems that sit first and last in the
// scene's list: the systems' physics steps run between them, and after the last one's
// after-frame hook come the before-draw hooks and the systems' drawing.
struct Phases {
  Clock::time_point physicsStart, afterFrameEnd;
  double physicsMs = 0, drawMs = 0;
};
Phases* phases = nullptr;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}
struct FirstMark : engine::SceneSystem {
  explicit FirstMark(engine::Scene&) {}
  void PhysicsStep(float) override { phases->physicsStart = Clock::now(); }
};
struct LastMark : engine::SceneSystem {
  explicit LastMark(engine::Scene&) {}
  void PhysicsStep(float) override { phases->physicsMs += Ms(phases->physicsStart, Clock::now()); }
  void AfterFrame() override { phases->afterFrameEnd = Clock::now(); }
  void Draw() override { phases->drawMs += Ms(phases->afterFrameEnd, Clock::now()); }
};

struct Play {
  engine::Scene scene{"Play"};
  engine::GameObject* gun = nullptr;
  game::PhysicalBehaviour* fire = nullptr;
  bool busy = false;

  explicit Play(bool busyScene) : busy(busyScene) {
    engine::Files::SetDataFolder(std::filesystem::temp_directory_path() / "sandbox-bench-frame");
    scene.MakeActive();
    scene.System<FirstMark>();
    sandbox::BuildPlayScene(scene);
    // Every system the frame will use exists before the last mark, so none runs after it.
    scene.System<engine::RenderSystem>();
    scene.System<engine::ParticleCollision>();
    scene.System<engine::AudioSystem>();
    scene.System<engine::UiSystem>();
    scene.RunFrames(2, kFrame);
    const engine::Template* human = engine::Resources::LoadTemplate("Prefabs/People/Human");
    const engine::Template* crate = engine::Resources::LoadTemplate("Prefabs/Props/WoodenCrateSmall");
    auto place = [&](const engine::Template* t, float x, float y) {
      engine::GameObject* go = scene.Instantiate(*t, {x, y, 0}, 0);
      if (auto* p = go->GetComponent<game::PhysicalBehaviour>()) p->SpawnSpawnParticles = false;
      return go;
    };
    for (int i = 0; i < 50; ++i) place(human, -45.0f + static_cast<float>(i) * 1.2f, 0.1f);
    for (int i = 0; i < 300; ++i)
      place(crate, 22.0f + static_cast<float>(i % 30) * 0.8f, 0.4f + static_cast<float>(i / 30) * 0.8f);
    if (busy) {
      fire = place(crate, 55, 0.4f)->GetComponent<game::PhysicalBehaviour>();
      gun = place(engine::Resources::LoadTemplate("Prefabs/Weapons/MachineGun"), -55, 3);
      gun->transform().SetRotation(180);  // into the left wall
      auto* firearm = gun->GetComponent<game::FirearmBehaviour>();
      firearm->rb->SetBodyType(engine::RigidbodyType2D::Kinematic);  // held still, as a hand would
    }
    scene.RunSeconds(10, kFrame);
    scene.System<LastMark>();
    for (int i = 0; i < 120; ++i) Frame();  // the fire and the gun under way
  }

  int RoundsFired() const { return gun ? gun->GetComponent<game::FirearmBehaviour>()->bulletsFired : 0; }

  void Frame() {
    if (busy) {
      if (!fire->OnFire()) fire->Ignite(true);
      gun->SendMessage(game::msg::UseContinuous, game::ActivationPropagation(true));
    }
    scene.Tick(kFrame);
  }
};

void BM_Frame(benchmark::State& state) {
  Phases p;
  phases = &p;
  Play play(state.range(0) != 0);
  p = {};
  Clock::time_point start = Clock::now();
  int frames = 0;
  for (auto _ : state) {
    play.Frame();
    ++frames;
  }
  double total = Ms(start, Clock::now()) / frames;
  double physics = p.physicsMs / frames, draw = p.drawMs / frames;
  state.counters["physics_ms"] = physics;
  state.counters["game_ms"] = total - physics - draw;
  state.counters["draw_ms"] = draw;
  state.counters["objects"] = static_cast<double>(play.scene.objectCount());
  state.counters["rounds"] = play.RoundsFired();
  const engine::RenderSystem& drawn = play.scene.System<engine::RenderSystem>();
  state.counters["renderers"] = static_cast<double>(drawn.rendererCount());
  state.counters["quads"] = drawn.frameStats().quads;
  std::printf("frame busy:%d: %.3f ms a frame: physics %.3f, game systems %.3f, drawing preparation %.3f\n",
              static_cast<int>(state.range(0)), total, physics, total - physics - draw, draw);
  phases = nullptr;
}
BENCHMARK(BM_Frame)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--count-instructions=", 21) == 0) {
      Phases p;
      phases = &p;
      Play play(std::atoi(argv[i] + 21) != 0);
      int frames = i + 1 < argc ? std::atoi(argv[i + 1]) : 120;
#ifdef BENCH_CALLGRIND
      CALLGRIND_START_INSTRUMENTATION;
      CALLGRIND_TOGGLE_COLLECT;
#endif
      for (int f = 0; f < frames; ++f) play.Frame();
#ifdef BENCH_CALLGRIND
      CALLGRIND_TOGGLE_COLLECT;
      CALLGRIND_STOP_INSTRUMENTATION;
#endif
      const engine::RenderSystem& drawn = play.scene.System<engine::RenderSystem>();
      std::printf("frame busy:%s: %d frames counted, %zu objects, %d rounds fired, %zu renderers, %d quads drawn\n",
                  argv[i] + 21, frames, play.scene.objectCount(), play.RoundsFired(), drawn.rendererCount(),
                  drawn.frameStats().quads);
      phases = nullptr;
      return 0;
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
