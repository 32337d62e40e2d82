// Scenario scripts from arbitrary text: a malformed line is reported with its place and stops
// the script, never a crash. The scene is a small world (physics, the world object) so spawn,
// set, send, step and expect reach real objects. Files a script writes (dump, pref) land in a
// folder of its own (its working folder while it runs: give the fuzzer an absolute
// -artifact_prefix); scripts that would step for long are skipped, as the fuzzer wants speed
// and a long step proves nothing the reader does.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "bodies/BodiesClasses.h"
#include "circuitry/CircuitryClasses.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderClasses.h"
#include "weapons/WeaponClasses.h"
#include "world/Global.h"

namespace {

// True when some "step" line asks for more than a few frames or seconds.
bool StepsLong(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first, unit, amount;
    if (!(words >> first) || first != "step") continue;
    words >> unit >> amount;
    const double n = std::strtod(amount.c_str(), nullptr);
    if (!std::isfinite(n) || n > 30) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterPhysicsClasses();
    engine::RegisterRenderClasses();
    engine::RegisterAudioClasses();
    game::RegisterWorldClasses();
    game::RegisterWorldScenarioCommands();
    game::RegisterPhysicsGameClasses();
    game::RegisterBodiesClasses();
    game::RegisterWeaponClasses();
    game::RegisterCircuitryClasses();
    engine::CollisionMatrix::Load();
    std::filesystem::path f =
        std::filesystem::temp_directory_path() / ("fuzz_scenario_" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    engine::Files::SetDataFolder(f);
    return f;
  }();
  // Registered once the folder exists, so it runs before the folder's own destructor.
  static const bool cleanup = (std::atexit([] {
                                 std::error_code ec;
                                 std::filesystem::remove_all(folder, ec);
                               }),
                               true);
  (void)cleanup;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (StepsLong(text)) return 0;
  engine::Scene scene;
  scene.MakeActive();
  scene.System<engine::PhysicsWorld>();
  scene.CreateObject("World")->AddComponent<game::Global>();
  std::ostream quiet(nullptr);
  engine::Scenario scenario(scene, quiet, quiet);
  // In the scratch folder only while the script runs: the fuzzer reads its corpus and writes
  // its findings relative to its own working folder in between.
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const int code = scenario.Run(text, "fuzz.txt");
  std::filesystem::current_path(home);
  if (code != engine::Scenario::kOk && code != engine::Scenario::kExpectFailed &&
      code != engine::Scenario::kScriptError)
    __builtin_trap();
  // Keep what the script wrote from piling up over millions of runs.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(e.path(), ec);
  return 0;
}
