/*
 * Empties a room by destroying whatever sits on the chosen layers, and fixes which parts of a
 * spawned object a snapshot keeps. ClearEverything gathers the objects first, destroys them, wipes
 * the decals, then raises RoomCleared and shows a notice. Prepare does its work once per object:
 * it lists the active descendants, then gives the root and those parts an identity.
 */
#include "catalog/CatalogControls.h"

#include <algorithm>

#include "catalog/CatalogBehaviour.h"
#include "physics/DecalControllerBehaviour.h"
#include "physics/Optout.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "world/NotificationControllerBehaviour.h"
#include "world/SerialisableIdentity.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ClearButtonBehaviour)
void ClearButtonBehaviour::Describe(engine::ClassBuilder<ClearButtonBehaviour>& c) {
  c.Member("layersToRemove", &ClearButtonBehaviour::layersToRemove);
}

namespace {
struct RoomClearedEvent : engine::SceneSystem {
  explicit RoomClearedEvent(engine::Scene&) {}
  engine::Event<ClearButtonBehaviour> event;
};
}  // namespace

engine::Event<ClearButtonBehaviour>& ClearButtonBehaviour::RoomCleared(engine::Scene& scene) {
  return scene.System<RoomClearedEvent>().event;
}

namespace {
// Depth first, and a matching object ends its branch, so an object is never listed together with
// one of its ancestors and none is destroyed twice.
void Collect(engine::GameObject& o, const std::vector<int>& layers, std::vector<engine::GameObject*>& out) {
  if (std::find(layers.begin(), layers.end(), o.layer) != layers.end()) {
    out.push_back(&o);  // its children go with it
    return;
  }
  for (engine::GameObject* child : o.children()) Collect(*child, layers, out);
}
}  // namespace

void ClearButtonBehaviour::ClearEverything() {
  std::vector<engine::GameObject*> doomed;
  // The whole tree is walked before the first Destroy, so the root and child lists do not change
  // while they are being iterated.
  for (engine::GameObject* root : scene().roots()) Collect(*root, layersToRemove, doomed);
  for (engine::GameObject* o : doomed) scene().Destroy(o);
  for (DecalControllerBehaviour* marks : scene().FindObjectsOfType<DecalControllerBehaviour>())
    marks->Clear();
  RoomCleared(scene()).Raise(*this);
  NotificationControllerBehaviour::Show(scene(), "Cleared room");
}

SANDBOX_DEFINE_COMPONENT(TexturePackApplier)
void TexturePackApplier::Describe(engine::ClassBuilder<TexturePackApplier>&) {}

SANDBOX_DEFINE_COMPONENT(SerialiseInstructions)
void SerialiseInstructions::Describe(engine::ClassBuilder<SerialiseInstructions>& c) {
  c.Member("OriginalSpawnableAsset", &SerialiseInstructions::OriginalSpawnableAsset);
}

namespace {
void CollectParts(engine::GameObject& o, std::vector<engine::Handle<engine::GameObject>>& out) {
  for (engine::GameObject* child : o.children()) {
    // An inactive child ends the walk of its branch, so its descendants are left out with it.
    if (!child->activeInHierarchy()) continue;
    if (!child->GetComponent<Optout>()) out.emplace_back(child);
    CollectParts(*child, out);  // an opted-out helper's own children still count
  }
}

// An object that already has an identity keeps it; Regenerate runs only on one that was just
// added.
void EnsureIdentity(engine::GameObject& o) {
  if (!o.GetComponent<SerialisableIdentity>()) o.AddComponent<SerialisableIdentity>()->Regenerate();
}
}  // namespace

void SerialiseInstructions::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  RelevantTransforms.clear();
  CollectParts(gameObject(), RelevantTransforms);
  EnsureIdentity(gameObject());
  for (auto& part : RelevantTransforms)
    if (part) EnsureIdentity(*part);
}

void RegisterCatalogClasses() {
  CatalogBehaviour::StaticClass();
  ClearButtonBehaviour::StaticClass();
  TexturePackApplier::StaticClass();
  SerialiseInstructions::StaticClass();
  RegisterCatalogScenarioCommands();
}

}  // namespace game
