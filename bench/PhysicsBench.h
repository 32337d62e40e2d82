#pragma once
// Shared by the physics benchmarks: each scene runs through our layer and, beside it, through raw
// Box2D with the same shapes, masses and iterations; the run ends with the ratio of the two.
// With --count-instructions=ours|raw N it runs N measured steps of one side only, with
// callgrind's collection switched on just around them (run it under valgrind --tool=callgrind
// --collect-atstart=no).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

#include "platform/ComponentClass.h"
#include "platform/Scene.h"

namespace bench {

constexpr int kSettleSteps = 600;
constexpr int kMeasuredSteps = 600;
constexpr float kStep = 1.0f / 50.0f;

// A component that does nothing, as most of a prop's game components do on a quiet step.
class Inert : public engine::Component {
  SANDBOX_COMPONENT(Inert)
};
class InertB : public engine::Component {
  SANDBOX_COMPONENT(InertB)
};
class InertC : public engine::Component {
  SANDBOX_COMPONENT(InertC)
};
// Each benchmark is a program of one source file, so the class records are defined here once.
SANDBOX_DEFINE_COMPONENT(Inert)
inline void Inert::Describe(engine::ClassBuilder<Inert>&) {}
SANDBOX_DEFINE_COMPONENT(InertB)
inline void InertB::Describe(engine::ClassBuilder<InertB>&) {}
SANDBOX_DEFINE_COMPONENT(InertC)
inline void InertC::Describe(engine::ClassBuilder<InertC>&) {}
inline void AddInert(engine::GameObject* go) {
  go->AddComponent<Inert>();
  go->AddComponent<InertB>();
  go->AddComponent<InertC>();
}

// A scene side: made once, settled, then stepped.
struct Side {
  std::function<void(int)> step;
  std::shared_ptr<void> keep;
};

// The mass the game sets on a body, with the shapes' inertia scaled to it: what Rigidbody2D
// does, written out so the raw side carries bit-identical masses.
inline void SetMass(b2Body* body, float mass) {
  float m0 = 0, i0 = 0;
  b2Vec2 c0(0, 0);
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    m0 += md.mass;
    c0 += md.mass * md.center;
    i0 += md.I;
  }
  b2MassData data;
  data.mass = mass;
  b2Vec2 center = (1.0f / m0) * c0;
  data.center = center;
  data.I = std::max((i0 - m0 * b2Dot(center, center)) * (mass / m0), 1e-7f) + mass * b2Dot(center, center);
  body->SetMassData(&data);
}

inline int AwakeBodies(const b2World& w) {
  int awake = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) awake += b->GetType() == b2_dynamicBody && b->IsAwake();
  return awake;
}

// How much of the scene is still moving when measuring starts: both sides should match.
inline void ReportAwake(const char* side, const b2World& w) {
  int awake = 0, total = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) {
      ++total;
      awake += b->IsAwake();
    }
  std::fprintf(stderr, "%s: %d of %d bodies awake, %d contacts\n", side, awake, total, w.GetContactCount());
}

// Box2D keeps a body's broad-phase box until the body leaves it, so how a crowd fell and settled
// decides which near-touching shapes carry a contact (and a time-of-impact test every step):
// two worlds that stand the same way can differ by hundreds of contacts through spawn luck alone.
// Re-inserting every moving body's shapes at its present pose gives both sides the boxes a body
// at rest has; a step of no time then makes the contacts of the new boxes and moves nothing.
inline void RefreshBroadPhase(b2World& w) {
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody) continue;
    const b2Vec2 p = b->GetPosition();
    const float a = b->GetAngle();
    b->SetTransform(p + b2Vec2(1e5f, 1e5f), a);  // out of its box, so the box is dropped
    b->SetTransform(p, a);                        // and made again around the body as it stands
  }
  w.Step(0, 0, 0);
}

inline std::map<std::string, double>& Times() {
  static std::map<std::string, double> t;
  return t;
}

class Capture : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        Times()[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

// One scene of a bench: its name, both sides and the ratio it should stay under.
struct Case {
  std::string name;
  std::function<Side()> ours, raw;
  double goal;
};

// Runs each case's two sides as benchmarks, then in paired turns, and prints both ratios per case.
// With --count-instructions the case is picked by --case=NAME (the first one otherwise).
inline int Main(int argc, char** argv, const std::vector<Case>& cases) {
  const Case* picked = &cases.front();
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--case=", 7) == 0)
      for (const Case& c : cases)
        if (c.name == argv[i] + 7) picked = &c;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--count-instructions=", 21) == 0) {
      bool isOurs = std::strcmp(argv[i] + 21, "ours") == 0;
      int steps = i + 1 < argc ? std::atoi(argv[i + 1]) : 60;
      Side s = isOurs ? picked->ours() : picked->raw();
#ifdef BENCH_CALLGRIND
      CALLGRIND_START_INSTRUMENTATION;
      CALLGRIND_TOGGLE_COLLECT;
#endif
      s.step(steps);
#ifdef BENCH_CALLGRIND
      CALLGRIND_TOGGLE_COLLECT;
      CALLGRIND_STOP_INSTRUMENTATION;
#endif
      std::printf("%s %s: %d steps counted\n", picked->name.c_str(), isOurs ? "ours" : "raw", steps);
      return 0;
    }
  }
  // Our own flag is not Google Benchmark's.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (std::strncmp(argv[i], "--case=", 7) != 0) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  auto run = [](benchmark::State& state, std::function<Side()> make) {
    Side s = make();
    for (auto _ : state) s.step(kMeasuredSteps);
  };
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark((c.name + "/raw").c_str(), run, c.raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::RegisterBenchmark((c.name + "/ours").c_str(), run, c.ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  }
  benchmark::Initialize(&count, args.data());
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = Times();
  for (const Case& c : cases) {
    const std::string oursName = c.name + "/ours", rawName = c.name + "/raw";
    if (!t.count(oursName) || !t.count(rawName)) continue;  // filtered out
    double ratio = t[oursName] / t[rawName];
    std::printf("%s: ours / raw = %.3f (goal %.2f or less) %s\n", c.name.c_str(), ratio, c.goal,
                ratio <= c.goal ? "met" : "NOT MET");
  }
  // The machine is shared and its speed drifts over seconds: both sides again, in turns of 100
  // steps, each ours-turn against the raw turn beside it; the median of those ratios is the
  // figure that holds.
  for (const Case& c : cases) {
    if (!t.count(c.name + "/ours") || !t.count(c.name + "/raw")) continue;
    Side o = c.ours(), r = c.raw();
    std::vector<double> ratios, oursMs, rawMs;
    auto timed = [](Side& s) {
      auto t0 = std::chrono::steady_clock::now();
      s.step(100);
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 100;
    };
    // BENCH_TURNS sets how many turns (default 15): more narrow the median on a busy machine.
    const int turns = std::getenv("BENCH_TURNS") ? std::max(3, std::atoi(std::getenv("BENCH_TURNS"))) : 15;
    for (int round = 0; round < turns; ++round) {
      double a = timed(o), b = timed(r);
      oursMs.push_back(a);
      rawMs.push_back(b);
      ratios.push_back(a / b);
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    double paired = median(ratios);
    std::printf(
        "%s: paired turns: ours %.3f ms, raw %.3f ms per step (medians of %d); ours / raw = %.3f "
        "(range %.3f-%.3f; goal %.2f or less) %s\n",
        c.name.c_str(), median(oursMs), median(rawMs), turns, paired,
        *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()), c.goal,
        paired <= c.goal ? "met" : "NOT MET");
  }
  return 0;
}

inline int Main(int argc, char** argv, const char* name, std::function<Side()> ours, std::function<Side()> raw,
                double goal) {
  return Main(argc, argv, std::vector<Case>{{name, std::move(ours), std::move(raw), goal}});
}

}  // namespace bench
