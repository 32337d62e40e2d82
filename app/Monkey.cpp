#include "Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PlayScene.h"
#include "catalog/CatalogBehaviour.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "tools/ToolControllerBehaviour.h"
#include "weapons/FirearmBehaviour.h"

namespace sandbox {

namespace {

using engine::GameObject;
using engine::Vec2;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class Monkey {
 public:
  Monkey(engine::Scene& scene, uint64_t seed)
      : scene_(scene), rng_(seed), scenario_(scene, quiet_, errors_) {
    Do("seed " + std::to_string(seed % 1000000007ULL));
    if (auto* c = game::CatalogBehaviour::Main(scene))
      for (const auto& a : c->Catalog.Items)
        if (a && a->VisibleInCatalog && a->PrefabTemplate()) items_.push_back(a->name);
  }

  // One frame: maybe an action, then the frame itself.
  void Frame() {
    if (dragFrames_ > 0) {
      ContinueDrag();
    } else {
      const int roll = Int(0, 99);
      if (roll < 14) Spawn();
      else if (roll < 16) Burst();
      else if (roll < 24) StartDrag();
      else if (roll < 30) MenuAction();
      else if (roll < 35) Fire();
      else if (roll < 37) Explosive();
      else if (roll < 39) Do("tool " + std::to_string(Int(0, ToolCount() - 1)));
      else if (roll < 41) Camera();
      else if (roll == 41) Do("key m");  // slow motion on and off
    }
    // Now and then, and whenever the room fills up, the player boxes everything and deletes it.
    if (++frame_ % 1800 == 0 || Bodies() > 1800) ClearRoom();
    scene_.RunFrames(1);
  }

  // Empty when every body is sound and the counts are in bounds, else what is wrong.
  std::string Check() const {
    if (const auto* world = scene_.FindSystem<engine::PhysicsWorld>()) {
      if (world->bodyCount() > kMaxBodies)
        return "bodies " + std::to_string(world->bodyCount()) + " over " + std::to_string(kMaxBodies);
      for (const engine::Rigidbody2D* rb : world->bodies())
        if (!Finite(rb->position()) || !std::isfinite(rb->rotation()) || !Finite(rb->velocity()) ||
            !std::isfinite(rb->angularVelocity()))
          return "body '" + rb->gameObject().Path() + "' holds a non-finite pose or velocity";
    }
    if (scene_.objectCount() > kMaxObjects)
      return "objects " + std::to_string(scene_.objectCount()) + " over " + std::to_string(kMaxObjects);
    return {};
  }

  int Bodies() const {
    auto* world = scene_.FindSystem<engine::PhysicsWorld>();
    return world ? world->bodyCount() : 0;
  }
  size_t failedLines() const { return failedLines_; }

  // Above the crowd guard's cap of live bodies (debris and casings come on top of spawns).
  static constexpr int kMaxBodies = 4000;
  static constexpr size_t kMaxObjects = 60000;

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Vec2 Spot() { return {Real(-12, 12), Real(0.5f, 10)}; }
  static std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
  }
  static std::string At(Vec2 p) { return Num(p.x) + " " + Num(p.y); }
  static std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

  // A line the game may refuse (nothing selected, no gun yet): that is no fault of the game,
  // so it only counts. A crash or a failed check is what the soak looks for.
  void Do(const std::string& line) {
    if (scenario_.Run(line, "monkey") != engine::Scenario::kOk) ++failedLines_;
    errors_.str({});
  }

  int ToolCount() const {
    auto* c = game::ToolControllerBehaviour::Main(scene_);
    return c ? std::max<int>(1, static_cast<int>(c->tools.size())) : 1;
  }

  // A random live root object with a body, or null.
  GameObject* SomeBody() {
    std::vector<GameObject*> candidates;
    for (GameObject* r : scene_.roots())
      if (!r->IsBeingDestroyed() && r->GetComponentInChildren<engine::Rigidbody2D>()) candidates.push_back(r);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(Int(0, static_cast<int>(candidates.size()) - 1))];
  }
  Vec2 Where(GameObject& o) const { return o.transform().position().xy(); }

  void Spawn() {
    if (items_.empty()) return;
    const std::string& item = items_[static_cast<size_t>(Int(0, static_cast<int>(items_.size()) - 1))];
    Do("catalog spawn " + Quoted(item) + " at " + At(Spot()));
  }
  // Many of one thing dropped on one point in one frame: the crowd guard's case.
  void Burst() {
    if (items_.empty()) return;
    const std::string& item = items_[static_cast<size_t>(Int(0, static_cast<int>(items_.size()) - 1))];
    const std::string at = At(Spot());
    const int n = Int(10, 80);
    for (int i = 0; i < n; ++i) Do("catalog spawn " + Quoted(item) + " at " + at);
  }
  void StartDrag() {
    GameObject* o = SomeBody();
    if (!o) return;
    Do("tool DragTool");
    dragAt_ = Where(*o);
    // Slow moves drag; a few fast ones and a release throw.
    throwing_ = Int(0, 2) == 0;
    dragStep_ = throwing_ ? Vec2{Real(-0.6f, 0.6f), Real(-0.2f, 0.8f)} : Vec2{Real(-0.05f, 0.05f), Real(-0.05f, 0.05f)};
    dragFrames_ = Int(15, 60);
    Do("pointer down world " + At(dragAt_));
  }
  void ContinueDrag() {
    if (--dragFrames_ == 0) {
      Do("pointer up world " + At(dragAt_));
      return;
    }
    if (dragFrames_ < 45 || !throwing_) dragAt_ = dragAt_ + dragStep_;
    Do("pointer move world " + At(dragAt_));
  }
  void SelectAround(GameObject& o) {
    const Vec2 p = Where(o);
    Do("select box " + At(p - Vec2{0.3f, 0.3f}) + " " + At(p + Vec2{0.3f, 0.3f}));
  }
  void MenuAction() {
    static const char* kActions[] = {"freeze", "activate", "weightless", "nocollide", "ignite", "delete", "nextSkin"};
    GameObject* o = SomeBody();
    if (!o) return;
    SelectAround(*o);
    Do(std::string("contextmenu ") + kActions[Int(0, 6)]);
    if (Int(0, 3) == 0) Do("contextmenu close");
  }
  // A gun from the catalog (one is spawned when there is none), fired once or held for a burst.
  void Fire() {
    static const char* kGuns[] = {"Pistol", "Revolver", "Rifle", "Shotgun", "Machine gun"};
    std::vector<GameObject*> guns;
    for (GameObject* r : scene_.roots())
      if (!r->IsBeingDestroyed() && r->GetComponentInChildren<game::FirearmBehaviour>()) guns.push_back(r);
    if (guns.empty()) {
      Do("catalog spawn " + Quoted(kGuns[Int(0, 4)]) + " at " + At(Spot()));
      return;
    }
    // The scene path names the first root of that name: good enough, any gun will do.
    GameObject* gun = guns[static_cast<size_t>(Int(0, static_cast<int>(guns.size()) - 1))];
    const int shots = Int(0, 1) ? 1 : Int(2, 20);
    for (int i = 0; i < shots; ++i) Do("send " + Quoted(gun->name) + (shots > 1 ? " UseContinuous" : " Use"));
  }
  void Explosive() {
    static const char* kBangs[] = {"Grenade", "Dynamite", "Bomb", "Explosive barrel", "Mine", "Seismic charge"};
    const std::string bang = kBangs[Int(0, 5)];
    const Vec2 at = Spot();
    Do("catalog spawn " + Quoted(bang) + " at " + At(at));
    Do("step frames 2");
    Do("select box " + At(at - Vec2{0.5f, 0.5f}) + " " + At(at + Vec2{0.5f, 0.5f}));
    Do("contextmenu activate");
  }
  void Camera() {
    if (Int(0, 1)) Do("camera pan " + Num(Real(-2, 2)) + " " + Num(Real(-1, 1)));
    else Do("camera zoom " + Num(Real(-1, 1)));
  }
  void ClearRoom() {
    Do("select box -60 -20 60 60");
    Do("contextmenu delete");
    Do("contextmenu close");
  }

  engine::Scene& scene_;
  std::mt19937_64 rng_;
  std::ostringstream quiet_, errors_;
  engine::Scenario scenario_;
  std::vector<std::string> items_;
  long frame_ = 0;
  size_t failedLines_ = 0;
  int dragFrames_ = 0;
  bool throwing_ = false;
  Vec2 dragAt_{}, dragStep_{};
};

bool ParseCount(const char* text, uint64_t& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0' && text[0] != '-';
}

}  // namespace

std::optional<int> RunMonkeyFromArgs(int argc, char** argv) {
  bool wanted = false;
  for (int i = 1; i < argc; ++i) wanted |= std::string_view(argv[i]) == "--monkey";
  if (!wanted) return std::nullopt;

  uint64_t seed = 0, frames = 10000;
  std::optional<std::filesystem::path> dataDir;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--headless") continue;
    if ((a == "--monkey" && ParseCount(v, seed)) || (a == "--frames" && ParseCount(v, frames) && frames > 0)) {
      ++i;
    } else if (a == "--data-dir" && v && *v) {
      dataDir = v;
      ++i;
    } else if (a == "--content-dir" && v) {
      ++i;  // the app has taken it already
    } else {
      std::cerr << "usage: sandbox --monkey SEED [--frames N] [--data-dir DIR] [--content-dir DIR] [--headless]\n";
      return 2;
    }
  }
  // The monkey's preferences and saves go to a folder of its own unless told otherwise.
  std::filesystem::path own;
  if (!dataDir) {
    own = std::filesystem::temp_directory_path() / ("sandbox_monkey_" + std::to_string(getpid()));
    std::filesystem::create_directories(own);
    dataDir = own;
  }
  engine::Files::SetDataFolder(*dataDir);
  engine::Log::SetEchoToStderr(false);

  int code = 0;
  {
    engine::Scene scene("Play");
    scene.MakeActive();
    BuildPlayScene(scene);
    scene.RunFrames(1);
    Monkey monkey(scene, seed);
    const double start = ResidentMegabytes();
    // Memory is judged from the end of the warm-up, the first quarter of the run (caches, pools,
    // the sanitizer's quarantine and the allocator's high-water mark of bodies fill up first), to
    // the end: it may not grow by more than a quarter, nor 200 MB. A leak grows on; those stop.
    const uint64_t warmup = std::max<uint64_t>(frames / 4, 1);
    double afterWarmup = start, peak = start;
    std::printf("monkey: seed %llu, %llu frames, RSS at start %.1f MB\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(frames), start);
    std::fflush(stdout);
    for (uint64_t f = 1; f <= frames; ++f) {
      monkey.Frame();
      if (std::string problem = monkey.Check(); !problem.empty()) {
        std::printf("monkey: frame %llu: %s\n", static_cast<unsigned long long>(f), problem.c_str());
        code = 1;
        break;
      }
      if (f == warmup) afterWarmup = ResidentMegabytes();
      if (f % 1000 == 0) {
        const double now = ResidentMegabytes();
        peak = std::max(peak, now);
        std::printf("monkey: frame %llu, %d bodies, RSS %.1f MB\n", static_cast<unsigned long long>(f),
                    monkey.Bodies(), now);
        std::fflush(stdout);
      }
    }
    const double end = ResidentMegabytes();
    std::printf("monkey: RSS at start %.1f MB, after warm-up %.1f MB, peak %.1f MB, at end %.1f MB; %zu refused lines\n",
                start, afterWarmup, std::max(peak, end), end, monkey.failedLines());
    if (code == 0 && end > afterWarmup + std::max(200.0, afterWarmup * 0.25)) {
      std::printf("monkey: memory grew from %.1f MB to %.1f MB\n", afterWarmup, end);
      code = 1;
    }
    std::printf("monkey: %s\n", code == 0 ? "passed" : "FAILED");
  }
  if (!own.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(own, ec);
  }
  return code;
}

}  // namespace sandbox
