// How long one object message takes to reach its one receiver among eight components.
#include <benchmark/benchmark.h>

#include "platform/ComponentClass.h"
#include "platform/Scene.h"

namespace {

struct Hit {
  engine::Vec2 point;
  float damage = 0;
};

// Declared in the order the objects below first meet them: a message's id is its place in the
// declarations, and which bystanders' tables reach that id changes what a send costs.
namespace msg {
const engine::Message<> Use{"Use"}, Break{"Break"}, Ignite{"Ignite"};
const engine::Message<Hit> Shot{"Shot"};
const engine::Message<> Poke{"Poke"}, Wet{"Wet"}, Freeze{"Freeze"}, Extinguish{"Extinguish"};
}  // namespace msg

// Seven bystanders of different classes, each answering some other message, and one receiver.
#define BYSTANDER(Name, Message)          \
  class Name : public engine::Component { \
    SANDBOX_COMPONENT(Name)               \
    int heard = 0;                        \
    void On() { ++heard; }                \
  };                                      \
  SANDBOX_DEFINE_COMPONENT(Name)          \
  void Name::Describe(engine::ClassBuilder<Name>& c) { c.Handle(Message, &Name::On); }

BYSTANDER(BystanderA, msg::Use)
BYSTANDER(BystanderB, msg::Break)
BYSTANDER(BystanderC, msg::Ignite)
BYSTANDER(BystanderD, msg::Use)
BYSTANDER(BystanderE, msg::Wet)
BYSTANDER(BystanderF, msg::Freeze)
BYSTANDER(BystanderG, msg::Extinguish)

class Receiver : public engine::Component {
  SANDBOX_COMPONENT(Receiver)
  float total = 0;
  int pokes = 0;
  void Shot(const Hit& h) { total += h.damage; }
  void Poke() { ++pokes; }
};
SANDBOX_DEFINE_COMPONENT(Receiver)
void Receiver::Describe(engine::ClassBuilder<Receiver>& c) {
  c.Handle(msg::Shot, &Receiver::Shot);
  c.Handle(msg::Poke, &Receiver::Poke);
}

engine::GameObject* MakeTarget(engine::Scene& scene, Receiver*& receiver) {
  engine::GameObject* go = scene.CreateObject("Target");
  go->AddComponent<BystanderA>();
  go->AddComponent<BystanderB>();
  go->AddComponent<BystanderC>();
  receiver = go->AddComponent<Receiver>();  // in the middle, so the walk covers the whole list
  go->AddComponent<BystanderD>();
  go->AddComponent<BystanderE>();
  go->AddComponent<BystanderF>();
  go->AddComponent<BystanderG>();
  return go;
}

void BM_SendWithRecord(benchmark::State& state) {
  engine::Scene scene;
  Receiver* r;
  engine::GameObject* go = MakeTarget(scene, r);
  Hit hit{{1, 2}, 0.5f};
  for (auto _ : state) {
    go->SendMessage(msg::Shot, hit);
    benchmark::ClobberMemory();
  }
  if (r->total <= 0) state.SkipWithError("the receiver heard nothing");
}
BENCHMARK(BM_SendWithRecord);

void BM_SendWithoutArgument(benchmark::State& state) {
  engine::Scene scene;
  Receiver* r;
  engine::GameObject* go = MakeTarget(scene, r);
  for (auto _ : state) {
    go->SendMessage(msg::Poke);
    benchmark::ClobberMemory();
  }
  if (r->pokes <= 0) state.SkipWithError("the receiver heard nothing");
}
BENCHMARK(BM_SendWithoutArgument);

// For comparison: looking the name up on every send, as a script line does.
void BM_SendByName(benchmark::State& state) {
  engine::Scene scene;
  Receiver* r;
  engine::GameObject* go = MakeTarget(scene, r);
  Hit hit{{1, 2}, 0.5f};
  for (auto _ : state) {
    go->Send(engine::MessageId::Find("Shot"), engine::MessageArg::Of(hit), engine::Receiver::Optional);
    benchmark::ClobberMemory();
  }
  if (r->total <= 0) state.SkipWithError("the receiver heard nothing");
}
BENCHMARK(BM_SendByName);

}  // namespace

BENCHMARK_MAIN();
