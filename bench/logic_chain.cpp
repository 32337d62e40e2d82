// 200 logic devices from the catalog (lagboxes, gates, inverters, laser receivers, activation
// transformers) in one chain behind a metronome at its own tempo of 1 Hz (BENCH_TEMPO=8 for eight
// times that), against the same scene with the metronome switched off, in the same run: the ratio
// of their frame cost. Both sides settle for 30 s of game time first, so the chain is full of
// signals on the one side and fast asleep on the other.
//
// The chain has 400 propagation links: one forward from each device to the next, one back from
// each to the one before (stopped by the path: the signal has been there), one from the last back
// to the metronome (stopped the same way) and one from the metronome to itself (never delivers).
// Propagation wires are not in the game yet, so the links are a stand-in component that does what
// a propagation wire does with a signal: read its object's delay on arrival, hold it back when the
// delay is negative, wait that long in game time, then send the same message down the far object
// unless the far root is already on the signal's path. Link() is the one place that makes a link:
// once wires land it makes a real propagation wire instead.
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
#include "world/Global.h"
#include "world/Messages.h"

namespace bench {

long gDeliveries = 0;

// What a propagation wire does with a signal, on the object where it starts.
class LinkStandIn : public engine::Component {
  SANDBOX_COMPONENT(LinkStandIn)
 public:
  engine::Handle<engine::GameObject> Target;
  game::PhysicalBehaviour* phys = nullptr;

  void OnUse(const game::ActivationPropagation& r) { Pass(game::msg::Use, r); }
  void OnContinuous(const game::ActivationPropagation& r) { Pass(game::msg::UseContinuous, r); }
  void OnIsolated() { Pass(game::msg::Use, game::ActivationPropagation(false)); }
  void OnIsolatedContinuous() { Pass(game::msg::UseContinuous, game::ActivationPropagation(false)); }

 private:
  void Pass(const engine::Message<game::ActivationPropagation>& m, const game::ActivationPropagation& r) {
    if (!phys) phys = gameObject().GetComponent<game::PhysicalBehaviour>();
    if (!phys || (r.Direct && !phys->SendUserPropagation) ||
        r.Traversed > game::ActivationPropagation::MaximumPropagations)
      return;
    const float delay = phys->ActivationPropagationDelay;
    if (delay < 0) return;
    StartSequence(Deliver(m, r.Branch(&gameObject().root()), delay));
  }
  engine::Sequence Deliver(const engine::Message<game::ActivationPropagation>& m, game::ActivationPropagation b,
                           float delay) {
    co_await engine::Seconds(delay);
    engine::GameObject* to = Target.Get();
    if (!to || b.Contains(&to->root())) co_return;
    ++gDeliveries;
    to->SendMessageDownwards(m, b);
  }
};
SANDBOX_DEFINE_COMPONENT(LinkStandIn)
void LinkStandIn::Describe(engine::ClassBuilder<LinkStandIn>& c) {
  c.Handle(game::msg::Use, &LinkStandIn::OnUse);
  c.Handle(game::msg::UseContinuous, &LinkStandIn::OnContinuous);
  c.Handle(game::msg::IsolatedActivation, &LinkStandIn::OnIsolated);
  c.Handle(game::msg::IsolatedContinuousActivation, &LinkStandIn::OnIsolatedContinuous);
}

}  // namespace bench

namespace {

constexpr int kDevices = 200, kPerShelf = 20;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 30;  // long enough for the first tick to reach the end
constexpr int kMeasuredFrames = 60;
const float kTempo = std::getenv("BENCH_TEMPO") ? std::strtof(std::getenv("BENCH_TEMPO"), nullptr) : 1.0f;

// A propagation link from one device's object to another's.
void Link(engine::GameObject& from, engine::GameObject& to) {
  from.AddComponent<bench::LinkStandIn>()->Target = &to;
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
    chain.devices.push_back(go);
  }
  auto& d = chain.devices;
  for (int i = 0; i + 1 < kDevices; ++i) Link(*d[i], *d[i + 1]);
  for (int i = 1; i < kDevices; ++i) Link(*d[i], *d[i - 1]);
  Link(*d.back(), *d.front());
  Link(*d.front(), *d.front());
  chain.links = 2 * (kDevices - 1) + 2;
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
  bench::LinkStandIn::StaticClass();

  auto run = [](benchmark::State& state, bool signals) {
    Chain chain = Make(signals);
    const long before = bench::gDeliveries;
    long frames = 0;
    for (auto _ : state) {
      chain.scene->MakeActive();
      chain.scene->RunFrames(kMeasuredFrames, kFrame);
      frames += kMeasuredFrames;
    }
    state.counters["deliveries/frame"] =
        static_cast<double>(bench::gDeliveries - before) / static_cast<double>(std::max(frames, 1L));
    state.counters["links"] = chain.links;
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
    std::printf("logic chain: signals flowing / quiet = %.3f (fastest runs of %d frames; goal 1.3 or less) %s\n",
                ratio, kMeasuredFrames, ratio <= 1.3 ? "met" : "NOT MET");
  }
  return 0;
}
