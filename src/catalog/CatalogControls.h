#pragma once
// Small controls around the catalog: clearing the room and marker components that every
// spawned object carries.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"

namespace game {

// Clears the room: destroys every object on the listed layers, then tells whoever keeps
// per-room state (decals, the undo history) through RoomCleared.
class ClearButtonBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ClearButtonBehaviour)
 public:
  std::vector<int> layersToRemove;

  // Raised when a room of the scene is cleared.
  static engine::Event<ClearButtonBehaviour>& RoomCleared(engine::Scene& scene);
  void ClearEverything();
};

// Marks an object that texture packs may restyle; every spawned or rebuilt object gets one.
class TexturePackApplier : public engine::Component {
  SANDBOX_COMPONENT(TexturePackApplier)
};

// Which catalog asset an object came from, so a snapshot can rebuild it from its template, and
// which of its parts a snapshot keeps: the active descendants when it first starts, less helper
// children marked Optout. Root and parts get an identity then, for references between them.
class SerialiseInstructions : public engine::Component {
  SANDBOX_COMPONENT(SerialiseInstructions)
 public:
  std::string OriginalSpawnableAsset;
  std::vector<engine::Handle<engine::GameObject>> RelevantTransforms;

  // Collects the parts once (at the first start, or at the first capture if that comes sooner).
  void Prepare();
  bool prepared() const { return prepared_; }
  void OnStart() override { Prepare(); }

 private:
  bool prepared_ = false;
};

// The catalog's components and its scenario commands (catalog, pointer).
void RegisterCatalogClasses();
void RegisterCatalogScenarioCommands();

}  // namespace game
