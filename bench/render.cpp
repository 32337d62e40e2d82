// One frame of 2000 sprites of one material plus 5000 particles, drawn headless (llvmpipe under
// SDL_VIDEODRIVER=offscreen) into an off-screen image, and the same frame on the null device to
// show what sorting and batching cost without a GPU.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

using namespace engine;

namespace {

void Populate(Scene& scene) {
  RegisterRenderClasses();
  GameObject* camObj = scene.CreateObject("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 10;
  cam->targetTexture = std::make_shared<RenderTexture>(1280, 720);
  for (int i = 0; i < 2000; ++i) {
    GameObject* go = scene.CreateObject("Sprite");
    go->transform().SetPosition(Vec2{(i % 50) * 0.7f - 17, (i / 50) * 0.45f - 9});
    go->transform().SetRotation(static_cast<float>(i * 7 % 360));
    go->transform().SetLocalScale({0.4f, 0.4f, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::WhiteSquare();
    sr->color = Color((i % 5) / 5.0f, 0.5f, 1 - (i % 7) / 7.0f, 1);
    sr->sortingOrder = i % 3;
  }
  auto* ps = scene.CreateObject("Particles")->AddComponent<ParticleSystem>();
  ps->simulationSpace = SimulationSpace::World;
  ps->shape = ParticleShape::Box;
  ps->shapeBox = {30, 16};
  ps->startSpeed = MinMax(0.1f, 1);
  ps->startLifetime = 1000;
  ps->rateOverTime = 0;
  ps->maxParticles = 5000;
  ps->startSize = 0.2f;
  ps->sortingLayer = "Foreground";
  ps->Emit(5000);
}

void Frame(benchmark::State& state, bool gl) {
  std::unique_ptr<Window> window;
  if (gl) {
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    window = Window::Create(o, &error);
    if (!window) {
      state.SkipWithError(("no GL context: " + error).c_str());
      return;
    }
  }
  {
    Scene scene("Bench");
    Populate(scene);
    RenderSystem& rs = scene.System<RenderSystem>();
    scene.RunFrames(2);  // uploads and shader compiles happen before timing
    Camera* cam = rs.cameras().front().Get();
    for (auto _ : state) {
      scene.Tick(1.0 / 60.0);
      if (gl) benchmark::DoNotOptimize(cam->targetTexture->ReadPixels().rgba.data());  // wait for the GPU
    }
    state.counters["drawCalls"] = rs.frameStats().drawCalls;
    state.counters["quads"] = rs.frameStats().quads;
    state.counters["particles"] = scene.FindObjectOfType<ParticleSystem>()->particleCount();
  }
}

// The same sprites drawn by a camera into the window, with bloom off (0), fast (1) or fancy (2):
// what the glow adds to a frame at 1280 x 720.
void BM_WindowFrameBloom(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  o.width = 1280;
  o.height = 720;
  std::string error;
  auto window = Window::Create(o, &error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  Scene scene("Bench");
  Populate(scene);
  RenderSystem& rs = scene.System<RenderSystem>();
  rs.cameras().front()->targetTexture = nullptr;
  BloomSettings glow;
  glow.enabled = state.range(0) > 0;
  glow.fast = state.range(0) == 1;
  rs.SetBloom(glow);
  scene.RunFrames(2);
  std::vector<uint8_t> px;
  for (auto _ : state) {
    scene.Tick(1.0 / 60.0);
    Graphics::Device().BindTarget(0);
    Graphics::Device().ReadPixels(0, 0, 1, 1, px);  // wait for the GPU
    benchmark::DoNotOptimize(px.data());
  }
  state.counters["drawCalls"] = rs.frameStats().drawCalls;
}

void BM_Frame2000Sprites5000ParticlesGl(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Frame(state, true);
}
void BM_Frame2000Sprites5000ParticlesNullDevice(benchmark::State& state) { Frame(state, false); }

}  // namespace

BENCHMARK(BM_Frame2000Sprites5000ParticlesGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000Sprites5000ParticlesNullDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameBloom)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
