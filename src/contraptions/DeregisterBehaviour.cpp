/*
 * Drops the history entry of an object that is destroyed outside the history. DestroyByHistory
 * marks the component before it asks the scene to destroy the object, and OnDestroyed reads that
 * mark to leave the entry alone.
 */
#include "contraptions/DeregisterBehaviour.h"

#include "contraptions/UndoControllerBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(DeregisterBehaviour)
void DeregisterBehaviour::Describe(engine::ClassBuilder<DeregisterBehaviour>& c) {
  c.Member("removedByHistory", &DeregisterBehaviour::removedByHistory, engine::kMemberNonSerialised);
}

void DeregisterBehaviour::DestroyByHistory(engine::GameObject& object) {
  // An object already on its way out stays unmarked, so a removal begun elsewhere still takes its
  // entry along.
  if (object.IsBeingDestroyed()) return;
  if (auto* d = object.GetComponent<DeregisterBehaviour>()) d->removedByHistory = true;
  object.scene().Destroy(&object);
}

void DeregisterBehaviour::OnDestroyed() {
  if (removedByHistory) return;
  UndoableAction* action = nullptr;
  if (UndoControllerBehaviour::FindRelevantAction(scene(), gameObject(), action))
    UndoControllerBehaviour::DeregisterAction(scene(), action);
}

}  // namespace game
