// Instantiating and destroying a 15-object template, the cost of every spawn and delete.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ComponentClass.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace {

class Part : public engine::Component {
  SANDBOX_COMPONENT(Part)
  float Mass = 1;
  float Health = 100;
  std::string Material = "Metal";
  engine::Vec2 Anchor;
  engine::Handle<engine::GameObject> Link;
  int frames = 0;
  void OnFrame() override { ++frames; }
};
SANDBOX_DEFINE_COMPONENT(Part)
void Part::Describe(engine::ClassBuilder<Part>& c) {
  c.Member("Mass", &Part::Mass);
  c.Member("Health", &Part::Health);
  c.Member("Material", &Part::Material);
  c.Member("Anchor", &Part::Anchor);
  c.Member("Link", &Part::Link);
  c.Member("frames", &Part::frames, engine::kMemberNonSerialised);
}

class Marker : public engine::Component {
  SANDBOX_COMPONENT(Marker)
  int Kind = 0;
};
SANDBOX_DEFINE_COMPONENT(Marker)
void Marker::Describe(engine::ClassBuilder<Marker>& c) { c.Member("Kind", &Marker::Kind); }

// A root, two limbs and two segments of six parts under each: 1 + 2 + 12 = 15 objects, each with
// two components and a reference to the root.
std::string TemplateJson() {
  auto part = [](const std::string& name, int i) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(i) +
           R"(, 0.5, 0], "components": [{"type": "Part", "Mass": 2, "Material": "Flesh", "Anchor": [0, 1], "Link": ""},
               {"type": "Marker", "Kind": )" +
           std::to_string(i) + "}]";
  };
  auto limb = [&](const std::string& name) {
    std::string s = part(name, 0) + R"(, "children": [)";
    for (int i = 0; i < 6; ++i) s += (i ? "," : "") + part(name + "Part" + std::to_string(i), i) + "}";
    return s + "]}";
  };
  return part("Root", 0) + R"(, "children": [)" + limb("Left") + "," + limb("Right") + "]}";
}

engine::Template MakeTemplate() {
  Part::StaticClass();
  Marker::StaticClass();
  engine::Value v;
  engine::Template t;
  std::string error;
  if (!engine::Value::ParseJson(TemplateJson(), v, error) ||
      !engine::Template::FromValue(v, "bench", t, error)) {
    std::fprintf(stderr, "template: %s\n", error.c_str());
    std::abort();
  }
  return t;
}

void BM_InstantiateDestroyImmediate(benchmark::State& state) {
  engine::Template t = MakeTemplate();
  engine::Scene scene;
  for (auto _ : state) {
    engine::GameObject* go = scene.Instantiate(t, {1, 2, 0}, 30);
    benchmark::DoNotOptimize(go);
    scene.DestroyImmediate(go);
  }
  if (scene.objectCount() != 0) state.SkipWithError("objects left behind");
  scene.Tick(1.0 / 60);  // let the scene drop its emptied lists
}
BENCHMARK(BM_InstantiateDestroyImmediate)->Unit(benchmark::kMicrosecond);

// The usual path: destroyed at the end of the frame (one frame per pair, mostly empty).
void BM_InstantiateDestroyDeferred(benchmark::State& state) {
  engine::Template t = MakeTemplate();
  engine::Scene scene;
  for (auto _ : state) {
    engine::GameObject* go = scene.Instantiate(t, {1, 2, 0}, 30);
    scene.Destroy(go);
    scene.Tick(1.0 / 60);
  }
  if (scene.objectCount() != 0) state.SkipWithError("objects left behind");
}
BENCHMARK(BM_InstantiateDestroyDeferred)->Unit(benchmark::kMicrosecond);

// Cloning a live object goes through capture first.
void BM_CloneLiveObjectAndDestroy(benchmark::State& state) {
  engine::Template t = MakeTemplate();
  engine::Scene scene;
  engine::GameObject* original = scene.Instantiate(t, {0, 0, 0}, 0);
  for (auto _ : state) {
    engine::GameObject* go = scene.Instantiate(*original, {1, 2, 0}, 30);
    scene.DestroyImmediate(go);
  }
}
BENCHMARK(BM_CloneLiveObjectAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
