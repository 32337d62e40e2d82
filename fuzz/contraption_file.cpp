// Saved contraption object files from arbitrary bytes: the reader refuses what does not hold
// together; what it accepts writes back to a file that reads as the same states, and rebuilds
// (a few objects at most) in a world with the real catalog without crashing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/CatalogControls.h"
#include "catalog/SpawnableAsset.h"
#include "contraptions/ContraptionFile.h"
#include "contraptions/ContraptionStore.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "screen/GameClasses.h"
#include "world/Global.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static game::CatalogData* catalog = [] {
    engine::Log::SetEchoToStderr(false);
    game::RegisterGameClasses();
    engine::CollisionMatrix::Load();
    auto* c = new game::CatalogData(game::CatalogData::Load("Catalog/CatalogData"));
    c->Items = game::SpawnableAsset::LoadFolder("SpawnableAssets", c->Categories);
    return c;
  }();
  game::ObjectStates states;
  std::string error;
  if (!game::ContraptionFile::DecodeBytes(std::vector<uint8_t>(data, data + size), states, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::vector<uint8_t> again = game::ContraptionFile::EncodeBytes(states);
  game::ObjectStates back;
  if (!game::ContraptionFile::DecodeBytes(again, back, error) ||
      game::ContraptionFile::EncodeBytes(back) != again)
    std::abort();
  if (states.size() > 4) return 0;
  engine::Scene scene;
  scene.MakeActive();
  scene.System<engine::PhysicsWorld>();
  scene.CreateObject("World")->AddComponent<game::Global>();
  std::vector<engine::GameObject*> made;
  game::ObjectStateConverter::Convert(scene, *catalog, states, {0, 0}, false, made, error);
  scene.RunFrames(2);
  return 0;
}
