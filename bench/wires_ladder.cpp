// The 20-diamond ladder: each stage a diamond of propagation wires (two in, two out at every
// join), so that 2^20 paths lead from the source to the end. Its source fires once; the frames
// until the signal has crossed the whole ladder are timed, beside the same frames of the same
// ladder at rest. Prints the frame time of each and the signals delivered per firing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "wires/UseWireBehaviour.h"
#include "wires/WireClasses.h"
#include "world/Messages.h"

namespace {

constexpr int kStages = 20;
constexpr double kFrame = 1.0 / 50.0;
// Two hops a stage at the default 0.1 s, and a few frames to spare.
constexpr int kCrossingFrames = static_cast<int>(kStages * 2 * 0.1 / kFrame) + 5;

class Counter : public engine::Component {
  SANDBOX_COMPONENT(Counter)
 public:
  static long& Heard() {
    static long n = 0;
    return n;
  }
  void OnUse() { ++Heard(); }
};
SANDBOX_DEFINE_COMPONENT(Counter)
void Counter::Describe(engine::ClassBuilder<Counter>& c) { c.Handle(game::msg::Use, &Counter::OnUse); }

struct Ladder {
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("ladder");
  engine::GameObject* source = nullptr;

  engine::GameObject* Node(engine::Vec2 at) {
    engine::GameObject* go = scene->CreateObject("node");
    go->transform().SetPosition(at);
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    go->AddComponent<Counter>();
    return go;
  }
  void Link(engine::GameObject* from, engine::GameObject* to) {
    auto* j = from->AddComponent<engine::DistanceJoint2D>();
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetMaxDistanceOnly(true);
    j->SetConnectedAnchor({});
    j->SetConnectedBody(to->GetComponent<engine::Rigidbody2D>());
    from->AddComponent<game::UseWireBehaviour>()->typedJoint = j;
  }
  Ladder() {
    scene->System<engine::PhysicsWorld>();
    source = Node({0, 0});
    engine::GameObject* join = source;
    for (int i = 0; i < kStages; ++i) {
      float x = 3.0f * static_cast<float>(i);
      engine::GameObject* up = Node({x + 1.5f, 1});
      engine::GameObject* down = Node({x + 1.5f, -1});
      engine::GameObject* next = Node({x + 3, 0});
      Link(join, up);
      Link(join, down);
      Link(up, next);
      Link(down, next);
      join = next;
    }
    scene->RunFrames(10, kFrame);
  }
  void Cross(bool fire) {
    if (fire) source->SendMessage(game::msg::Use, game::ActivationPropagation{});
    scene->RunFrames(kCrossingFrames, kFrame);
  }
};

void Run(benchmark::State& state, bool fire) {
  Ladder ladder;
  long delivered = 0, firings = 0;
  for (auto _ : state) {
    long before = Counter::Heard();
    ladder.Cross(fire);
    delivered += Counter::Heard() - before;
    ++firings;
  }
  state.counters["frames"] = kCrossingFrames;  // the time shown is for all of them
  state.counters["delivered_per_firing"] = firings ? static_cast<double>(delivered) / firings : 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::RegisterPhysicsClasses();
  game::RegisterWireClasses();
  benchmark::RegisterBenchmark("ladder/fired", Run, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RegisterBenchmark("ladder/at_rest", Run, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // The frames of one crossing, each timed alone: the slowest one is what a player would feel.
  Ladder ladder;
  auto frames = [&](bool fire) {
    double total = 0, worst = 0;
    if (fire) ladder.source->SendMessage(game::msg::Use, game::ActivationPropagation{});
    for (int i = 0; i < kCrossingFrames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      ladder.scene->RunFrames(1, kFrame);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      total += ms;
      worst = std::max(worst, ms);
    }
    return std::pair{total / kCrossingFrames, worst};
  };
  frames(false);  // warm
  auto [restMean, restWorst] = frames(false);
  long before = Counter::Heard();
  auto [firedMean, firedWorst] = frames(true);
  std::printf(
      "ladder of %d diamonds, %d frames a crossing: fired %.3f ms a frame (slowest %.3f), at rest %.3f ms "
      "(slowest %.3f); %ld signals delivered (2^%d paths as written)\n",
      kStages, kCrossingFrames, firedMean, firedWorst, restMean, restWorst, Counter::Heard() - before,
      kStages);
  return 0;
}
