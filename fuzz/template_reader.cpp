// Object templates from arbitrary JSON: the reader must refuse what it cannot build, and what it
// accepts must instantiate without crashing.
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "physics/PhysicalBehaviour.h"
#include "world/Global.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (engine::Log::SetEchoToStderr(false), game::RegisterWorldClasses(),
                       game::RegisterPhysicsGameClasses(), true);
  (void)ready;
  engine::Value v;
  std::string error;
  if (!engine::Value::ParseJson(std::string(reinterpret_cast<const char*>(data), size), v, error)) return 0;
  engine::Template t;
  if (!engine::Template::FromValue(v, "fuzz.json", t, error)) return 0;
  engine::Scene scene;
  scene.Instantiate(t);
  scene.RunFrames(1);
  return 0;
}
