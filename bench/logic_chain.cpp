// 200 logic devices from the catalog (lagboxes, gates, inverters, laser receivers, activation
// transformers) in one chain behind a metronome at its own tempo of 1 Hz (BENCH_TEMPO=8 for eight
// times that), against the same scene with the metronome switched off, in the same run: the ratio
// of their frame cost. Both sides settle for 30 s of game time first, so the chain is full of
// signals on the one side and fast asleep on the other.
//
// The chain has 400 propagation wires, made by the propagation wire tool as a drag from one device
// to the next would make them: one forward from each device to the next, one back from each to the
// one before (stopped by the path: the signal has been there), and two from the last device back
// to the first two (stopped the same way).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "circuitry/CircuitryClasses.h"
#include "circuitry/GateBehaviour.h"
#include "circuitry/LagboxBehaviour.h"
#include "circuitry/MetronomeBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderClasses.h"
#include "tools/ToolClasses.h"
#include "tools/UseWireTool.h"
#include "wires/UseWireBehaviour.h"
#include "wires/WireClasses.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace bench {
long gHeard = 0;
// Counts the signals the wires bring to a device, on both sides alike.
class Heard : public engine::Component {
  SANDBOX_COMPONENT(Heard)
 public:
  void OnUse() { ++gHeard; }
};
SANDBOX_DEFINE_COMPONENT(Heard)
void Heard::Describe(engine::ClassBuilder<Heard>& c) { c.Handle(game::msg::Use, &Heard::OnUse); }
}  // namespace bench

namespace {

constexpr int kDevices = 200, kPerShelf = 20;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 30;  // long enough for the first tick to reach the end
constexpr int kMeasuredFrames = 60;
const float kTempo = std::getenv("BENCH_TEMPO") ? std::strtof(std::getenv("BENCH_TEMPO"), nullptr) : 1.0f;

// A propagation wire from one device to another, centre to centre.
bool Link(game::UseWireTool& tool, engine::GameObject& from, engine::GameObject& to) {
  auto* start = from.GetComponent<game::PhysicalBehaviour>();
  auto* end = to.GetComponent<engine::Rigidbody2D>();
  return start && end &&
         tool.MakeWire(start, from.transform().position().xy(), end, to.transform().position().xy()) !=
             nullptr;
}

struct Chain {
  std::shared_ptr<engine::Scene> scene;
  std::vector<engine::GameObject*> devices;
  int links = 0;
};

Chain Make(bool signals) {
  using namespace engine;
  Chain chain;
  chain.scene = std::make_shared<Scene>(signals ? "signals" : "quiet");
  Scene& scene = *chain.scene;
  scene.MakeActive();
  scene.CreateObject("World")->AddComponent<game::Global>();
  scene.System<PhysicsWorld>();
  const char* kinds[] = {"Prefabs/Circuitry/Lagbox", "Prefabs/Circuitry/Gate", "Prefabs/Circuitry/Inverter",
                         "Prefabs/Circuitry/LaserReceiver", "Prefabs/Circuitry/ActivationTransformer"};
  for (int i = 0; i < kDevices; ++i) {
    const int shelf = i / kPerShelf, slot = i % kPerShelf;
    const float x = (static_cast<float>(slot) - kPerShelf / 2) * 1.2f, y = static_cast<float>(shelf) * 1.5f;
    if (slot == 0) {
      GameObject* board = scene.CreateObject("Shelf");
      board->transform().SetPosition(Vec2{0, y - 0.05f});
      board->AddComponent<BoxCollider2D>()->SetSize({kPerShelf * 1.2f + 2, 0.1f});
    }
    const char* path = i == 0 ? "Prefabs/Circuitry/Metronome" : kinds[(i - 1) % 5];
    const Template* t = Resources::LoadTemplate(path);
    if (!t) {
      std::fprintf(stderr, "%s cannot be loaded\n", path);
      std::exit(1);
    }
    GameObject* go = scene.Instantiate(*t, {x, y + 0.4f, 0}, 0);
    go->GetComponent<game::PhysicalBehaviour>()->SpawnSpawnParticles = false;
    if (auto* lagbox = go->GetComponent<game::LagboxBehaviour>()) lagbox->DelayModifier = 0.125f;
    if (auto* gate = go->GetComponent<game::GateBehaviour>()) gate->Threshold = 0;  // open at no charge
    if (auto* m = go->GetComponent<game::MetronomeBehaviour>()) m->TempoModifier = kTempo;
    go->AddComponent<bench::Heard>();
    chain.devices.push_back(go);
  }
  auto& tool = *scene.CreateObject("Tools")->AddComponent<game::UseWireTool>();
  auto& d = chain.devices;
  for (int i = 0; i + 1 < kDevices; ++i) chain.links += Link(tool, *d[i], *d[i + 1]);
  for (int i = 1; i < kDevices; ++i) chain.links += Link(tool, *d[i], *d[i - 1]);
  chain.links += Link(tool, *d.back(), *d[0]);
  chain.links += Link(tool, *d.back(), *d[1]);
  scene.RunFrames(2, kFrame);
  if (signals) d.front()->SendMessage(game::msg::Use, game::ActivationPropagation());
  scene.RunSeconds(kWarmUpSeconds, kFrame);
  return chain;
}

class Fastest : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> best;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        auto [it, fresh] = best.emplace(r.run_name.function_name, r.GetAdjustedRealTime());
        if (!fresh) it->second = std::min(it->second, r.GetAdjustedRealTime());
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  engine::RegisterPhysicsClasses();
  engine::RegisterRenderClasses();
  engine::RegisterAudioClasses();
  game::RegisterWorldClasses();
  game::RegisterPhysicsGameClasses();
  game::RegisterCircuitryClasses();
  engine::CollisionMatrix::Load();
  game::RegisterWireClasses();
  game::RegisterToolClasses();
  bench::Heard::StaticClass();

  auto run = [](benchmark::State& state, bool signals) {
    Chain chain = Make(signals);
    const long before = bench::gHeard;
    long frames = 0;
    for (auto _ : state) {
      chain.scene->MakeActive();
      chain.scene->RunFrames(kMeasuredFrames, kFrame);
      frames += kMeasuredFrames;
    }
    state.counters["heard/frame"] =
        static_cast<double>(bench::gHeard - before) / static_cast<double>(std::max(frames, 1L));
    state.counters["wires"] = chain.links;
    state.counters["sequences"] = static_cast<double>(chain.scene->runningSequences());
  };
  for (const char* name : {"logic/quiet", "logic/signals"})
    benchmark::RegisterBenchmark(name, run, std::string(name) == "logic/signals")
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0)
        ->Repetitions(3);
  benchmark::Initialize(&argc, argv);
  Fastest reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.best;
  if (t.count("logic/signals") && t.count("logic/quiet")) {
    const double ratio = t["logic/signals"] / t["logic/quiet"];
    std::printf(
        "logic chain: signals flowing / quiet = %.3f (fastest runs of %d frames; goal 1.3 or less) %s\n",
        ratio, kMeasuredFrames, ratio <= 1.3 ? "met" : "NOT MET");
  }
  return 0;
}
