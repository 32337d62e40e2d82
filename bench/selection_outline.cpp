// The play scene with two dozen people and nine crates, drawn with and without all of them
// selected (the selection outlines), in an off-screen GL window (llvmpipe under
// SDL_VIDEODRIVER=offscreen). Outlines should cost about what the objects themselves cost:
//   BM_Crowd/selected:0 vs selected:1, and BM_Crowd/selected:2 with nothing of the crowd drawn
//   but the map (what drawing the crowd itself costs is 0 minus 2).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "PlayScene.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "tools/SelectionController.h"
#include "world/Global.h"

namespace {

void BM_Crowd(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  std::string error;
  auto window = engine::Window::Create(o, &error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  engine::Files::SetDataFolder(std::filesystem::temp_directory_path() / "sandbox-bench-outline");
  engine::Scene scene("Play");
  scene.MakeActive();
  sandbox::BuildPlayScene(scene);
  scene.RunFrames(2);
  std::vector<engine::GameObject*> crowd;
  const engine::Template* human = engine::Resources::LoadTemplate("Prefabs/People/Human");
  const engine::Template* crate = engine::Resources::LoadTemplate("Prefabs/Props/WoodenCrateMedium");
  for (int i = 0; i < 24; ++i) crowd.push_back(scene.Instantiate(*human, {-12.0f + i * 1.0f, 0.1f, 0}, 0));
  for (int i = 0; i < 9; ++i) crowd.push_back(scene.Instantiate(*crate, {-8.0f + i * 2.0f, 4.0f, 0}, 0));
  scene.RunSeconds(2, 1.0 / 60.0);
  game::Global::main(scene)->SetPaused(true);  // the same picture every frame

  std::vector<game::PhysicalBehaviour*> all;
  for (engine::GameObject* go : crowd) go->GetComponentsInChildren(all);
  if (state.range(0) == 1) game::SelectionController::Main(scene)->Select(all, false);
  if (state.range(0) == 2) {
    std::vector<engine::Renderer*> renderers;
    for (engine::GameObject* go : crowd) go->GetComponentsInChildren(renderers);
    for (engine::Renderer* r : renderers) r->SetEnabled(false);
  }
  scene.RunFrames(2, 1.0 / 60.0);
  for (auto _ : state) {
    scene.Tick(1.0 / 60.0);
    engine::Image picture = engine::RenderSceneToImage(scene, 1280, 720);  // waits for the GPU
    benchmark::DoNotOptimize(picture.rgba.data());
  }
  state.counters["objects"] = static_cast<double>(all.size());
  const engine::DeviceStats& drawn = scene.System<engine::RenderSystem>().frameStats();
  state.counters["drawCalls"] = drawn.drawCalls;
  state.counters["quads"] = drawn.quads;
}

}  // namespace

BENCHMARK(BM_Crowd)->ArgName("selected")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
