// 1000 props in a container, 200 of them burning and 200 kept charged, against the same scene
// cold and uncharged: the ratio of their frame plus step cost.
// With --count-instructions=cold|hot N it runs N measured frames of one side only, with
// callgrind's collection switched on just around them (under valgrind --tool=callgrind
// --collect-atstart=no).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsBench.h"
#include "physics/FireLoopSoundControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"

namespace bench {
// A source that holds its object's charge, as a battery wired to it would.
class KeepCharged : public engine::Component {
  SANDBOX_COMPONENT(KeepCharged)
 public:
  float Level = 0;
  // Sets the level anew on each physics step, so whatever the prop lost since the last one is made
  // good. An object without a PhysicalBehaviour is left alone.
  void OnPhysicsStep() override {
    if (auto* p = gameObject().GetComponent<game::PhysicalBehaviour>()) p->SetCharge(Level);
  }
};
SANDBOX_DEFINE_COMPONENT(KeepCharged)
void KeepCharged::Describe(engine::ClassBuilder<KeepCharged>&) {}
}  // namespace bench

namespace {
// 25 columns by 40 rows give the 1000 props. Counted row by row from the floor, rows 0 to 7 burn,
// rows 8 to 15 are charged, and the rest are plain wood.
constexpr int kColumns = 25, kRows = 40, kBurning = 200, kCharged = 200;
// kGap is the distance between centres, so crates of 0.8 start 0.1 apart.
constexpr float kCrate = 0.8f, kGap = 0.9f, kMass = 2.0f;

const game::PhysicalProperties& Wood() {
  // Props keep a pointer to this one object, so it must outlive each scene; a static does.
  static game::PhysicalProperties m = [] {
    game::PhysicalProperties p;
    p.Flammability = 0.7f;
    p.BurningTemperatureThreshold = 280;
    p.Burnrate = 0.0005f;  // keeps burning for the whole run
    return p;
  }();
  return m;
}
const game::PhysicalProperties& Metal() {
  static game::PhysicalProperties m = [] {
    game::PhysicalProperties p;
    p.Conducting = true;
    p.HeatTransferSpeedMultiplier = 1.5f;
    return p;
  }();
  return m;
}

bench::Side Make(bool hot) {
  using namespace engine;
  auto scene = std::make_shared<Scene>(hot ? "hot" : "cold");
  scene->MakeActive();
  scene->time().fixedDeltaTime = bench::kStep;
  GameObject* worldObject = scene->CreateObject("World");
  worldObject->AddComponent<game::Global>();
  worldObject->AddComponent<game::FireLoopSoundControllerBehaviour>();
  // hw and hh are half sizes, doubled for the collider below. The floor's top lies at y = 0 and
  // the side walls' inner faces at x = -13 and 13.
  struct Wall {
    float x, y, hw, hh;
  } walls[] = {{0, -0.5f, 14, 0.5f}, {-13.5f, 20, 0.5f, 20}, {13.5f, 20, 0.5f, 20}};
  for (const Wall& w : walls) {
    GameObject* go = scene->CreateObject("Wall");
    go->transform().SetPosition(Vec3(w.x, w.y, 0));
    go->AddComponent<BoxCollider2D>()->SetSize({w.hw * 2, w.hh * 2});
  }
  std::vector<game::PhysicalBehaviour*> burning;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      int index = r * kColumns + c;
      bool charged = index >= kBurning && index < kBurning + kCharged;
      GameObject* go = scene->CreateObject("Prop");
      // Kept inactive while it is put together, so it goes live with its mass, collider and
      // material already set.
      go->SetActive(false);
      // Centres the grid on x = 0: column 0 lands at -12 * 0.9 = -10.8 and column 24 at 10.8,
      // clear of the walls.
      go->transform().SetPosition(Vec3((static_cast<float>(c) - (kColumns - 1) * 0.5f) * kGap,
                                       0.6f + static_cast<float>(r) * kGap, 0));
      go->AddComponent<SpriteRenderer>()->sprite = Sprite::WhiteSquare();
      go->AddComponent<Rigidbody2D>()->SetMass(kMass);
      go->AddComponent<BoxCollider2D>()->SetSize({kCrate, kCrate});
      auto* p = go->AddComponent<game::PhysicalBehaviour>();
      // The material doesn't depend on hot, so both sides hold the same mix of wood and metal.
      p->Properties = charged ? &Metal() : &Wood();
      p->SpawnSpawnParticles = false;
      // The cold side gets the component too, with level 0, so its own cost is in both times.
      if (charged) go->AddComponent<bench::KeepCharged>()->Level = hot ? 100 : 0;
      bench::AddInert(go);
      go->SetActive(true);
      if (index < kBurning) burning.push_back(p);
    }
  scene->RunFrames(1, bench::kStep);  // set-up
  // Only the hot side is lit, but the list is filled on both, so the count below works for either.
  if (hot)
    for (auto* p : burning) p->Ignite(true);
  scene->RunFrames(bench::kSettleSteps, bench::kStep);
  int onFire = 0;
  for (auto* p : burning) onFire += p->OnFire();
  std::fprintf(stderr, "%s: %d of %d lit props burning after settling\n", hot ? "hot" : "cold", onFire,
               kBurning);
  bench::ReportAwake(hot ? "hot" : "cold", scene->System<PhysicsWorld>().world());
  return {[scene](int n) {
            // Another scene may have become active since this one was built.
            scene->MakeActive();
            scene->RunFrames(n, bench::kStep);
          },
          scene};
}
// The fastest repetition of each side: the machine's other load only ever adds time.
class Fastest : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> best;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        // emplace leaves an existing entry alone, so later repetitions go through the min: 12.0,
        // 11.5, 11.8 ends as 11.5. The key is the bare name, without the suffixes for minimum time
        // and repeats, which lets main look it up.
        auto [it, fresh] = best.emplace(r.run_name.function_name, r.GetAdjustedRealTime());
        if (!fresh) it->second = std::min(it->second, r.GetAdjustedRealTime());
      }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("ALSOFT_DRIVERS", "null", 0);
  engine::RegisterPhysicsClasses();
  engine::RegisterRenderClasses();
  engine::RegisterAudioClasses();
  game::RegisterWorldClasses();
  game::RegisterPhysicsGameClasses();
  bench::Inert::StaticClass();
  bench::InertB::StaticClass();
  bench::InertC::StaticClass();
  bench::KeepCharged::StaticClass();
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--count-instructions=", 21) == 0) {
      // 21 is the length of the flag up to and including "=". Anything but "hot" after it means
      // the cold side.
      const bool hot = std::strcmp(argv[i] + 21, "hot") == 0;
      // The frame count is the next argument, or 60 if there is none.
      const int frames = i + 1 < argc ? std::atoi(argv[i + 1]) : 60;
      bench::Side s = Make(hot);
#ifdef BENCH_CALLGRIND
      CALLGRIND_START_INSTRUMENTATION;
      // This flips the collection state, so collection must be off at the start. Make has already
      // built and settled the scene, which keeps that work out of the count.
      CALLGRIND_TOGGLE_COLLECT;
#endif
      s.step(frames);
#ifdef BENCH_CALLGRIND
      CALLGRIND_TOGGLE_COLLECT;
      CALLGRIND_STOP_INSTRUMENTATION;
#endif
      std::printf("materials %s: %d frames counted\n", hot ? "hot" : "cold", frames);
      return 0;
    }
  auto run = [](benchmark::State& state, bool hot) {
    // Built before the loop, so outside the timed part; one iteration is kMeasuredSteps frames.
    bench::Side s = Make(hot);
    for (auto _ : state) s.step(bench::kMeasuredSteps);
  };
  // "materials/" has 10 characters, so name[10] is the 'c' or 'h' of the side.
  for (const char* name : {"materials/cold", "materials/hot"})
    benchmark::RegisterBenchmark(name, run, name[10] == 'h')
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0)
        ->Repetitions(3);
  benchmark::Initialize(&argc, argv);
  Fastest reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.best;
  // A benchmark filter can leave one side out; then there is no ratio to print. A missed goal is
  // only printed, and the exit code stays 0.
  if (t.count("materials/hot") && t.count("materials/cold")) {
    double ratio = t["materials/hot"] / t["materials/cold"];
    std::printf("materials: burning and charged / cold = %.3f (fastest runs; goal 1.50 or less) %s\n", ratio,
                ratio <= 1.5 ? "met" : "NOT MET");
  }
  return 0;
}
