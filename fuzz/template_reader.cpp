// Object templates from arbitrary JSON: the reader must refuse what it cannot build, and what it
// accepts must instantiate and step without crashing. Every class the content's templates name is
// registered and the scene has a physics world and a world object, so accepted templates reach
// real bodies, colliders and joints (and Box2D behind them).
#include <cstdint>
#include <string>

#include "bodies/BodiesClasses.h"
#include "circuitry/CircuitryClasses.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderClasses.h"
#include "weapons/WeaponClasses.h"
#include "world/Global.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterPhysicsClasses();
    engine::RegisterRenderClasses();
    engine::RegisterAudioClasses();
    game::RegisterWorldClasses();
    game::RegisterPhysicsGameClasses();
    game::RegisterBodiesClasses();
    game::RegisterWeaponClasses();
    game::RegisterCircuitryClasses();
    return engine::CollisionMatrix::Load();
  }();
  (void)ready;
  engine::Value v;
  std::string error;
  if (!engine::Value::ParseJson(std::string(reinterpret_cast<const char*>(data), size), v, error)) return 0;
  engine::Template t;
  if (!engine::Template::FromValue(v, "fuzz.json", t, error)) return 0;
  engine::Scene scene;
  scene.MakeActive();
  scene.System<engine::PhysicsWorld>();
  scene.CreateObject("World")->AddComponent<game::Global>();
  scene.Instantiate(t);
  scene.RunFrames(3);  // set up, then steps of the world with the new bodies in it
  return 0;
}
