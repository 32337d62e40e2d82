/*
 * Keeps one list of undoable actions and a position in it: entries up to the position are done,
 * those after it are taken back and wait for a redo. Catalog spawn events add entries through the
 * static functions, which find the scene's controller as a service, while OnFrame turns key
 * presses into the guarded UndoAction and RedoAction. An undo or redo runs the entry next to the
 * present and moves the position one step, dropping entries on the way that can no longer act.
 * After an entry is registered, undone or redone, Trim pulls the list back towards its caps.
 */
#include "contraptions/UndoControllerBehaviour.h"

#include <algorithm>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "contraptions/DeregisterBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "tools/ToolGates.h"
#include "world/DialogBox.h"
#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(UndoControllerBehaviour)
void UndoControllerBehaviour::Describe(engine::ClassBuilder<UndoControllerBehaviour>& c) {
  c.Member("currentHistoryPosition", &UndoControllerBehaviour::currentHistoryPosition, engine::kMemberNonSerialised);
}

UndoControllerBehaviour* UndoControllerBehaviour::main(const engine::Scene& scene) {
  return scene.Service<UndoControllerBehaviour>();
}

// Being a service of the scene is what lets main find this controller, and RegisterAction, Undo
// and the other scene-level calls depend on that.
void UndoControllerBehaviour::OnCreate() { scene().AddService(*this); }

void UndoControllerBehaviour::OnStart() {
  // Every single item from the catalog and every saved contraption it spawns is a creation the
  // player can take back.
  engine::Scene& s = scene();
  spawnedSubscription_ = CatalogBehaviour::ObjectSpawned(s).Subscribe([&s](CatalogBehaviour&, engine::GameObject& o) {
    // Added only when absent, so an object that already carries the component does not get a
    // second one.
    if (!o.GetComponent<DeregisterBehaviour>()) o.AddComponent<DeregisterBehaviour>();
    RegisterAction(s, std::make_unique<ObjectCreationAction>(o));
  });
  contraptionSubscription_ = CatalogBehaviour::ContraptionSpawned(s).Subscribe(
      [&s](CatalogBehaviour&, const SpawnedContraption& spawned) {
        // A whole contraption becomes one entry, so a single undo removes all the roots it
        // spawned.
        RegisterAction(s, std::make_unique<PasteLoadAction>(s, spawned.contraption.DisplayName, spawned.roots));
      });
  clearedSubscription_ =
      ClearButtonBehaviour::RoomCleared(s).Subscribe([&s](ClearButtonBehaviour&) { ClearHistory(s); });
}

void UndoControllerBehaviour::OnDestroyed() {
  engine::Scene& s = scene();
  CatalogBehaviour::ObjectSpawned(s).Unsubscribe(spawnedSubscription_);
  CatalogBehaviour::ContraptionSpawned(s).Unsubscribe(contraptionSubscription_);
  ClearButtonBehaviour::RoomCleared(s).Unsubscribe(clearedSubscription_);
  s.RemoveService(*this);
}

// ---- the statics, for a scene ------------------------------------------------------------------

void UndoControllerBehaviour::RegisterAction(engine::Scene& scene, std::unique_ptr<UndoableAction> action) {
  // Without a controller the action is simply destroyed when the parameter goes out of scope.
  if (UndoControllerBehaviour* u = main(scene)) u->Register(std::move(action));
}

void UndoControllerBehaviour::DeregisterAction(engine::Scene& scene, const UndoableAction* action) {
  if (UndoControllerBehaviour* u = main(scene)) u->Deregister(action);
}

bool UndoControllerBehaviour::FindRelevantAction(engine::Scene& scene, const engine::Object& object,
                                                 UndoableAction*& action) {
  action = nullptr;
  UndoControllerBehaviour* u = main(scene);
  if (!u) return false;
  for (const auto& a : u->history)
    if (a->IsRelatedTo(object)) {
      // The pointer is borrowed: the history still owns the entry, and a later removal, trim or
      // clear destroys it.
      action = a.get();
      return true;
    }
  return false;
}

// Goes straight to the history without asking PlayerMayAct, unlike UndoAction.
bool UndoControllerBehaviour::Undo(engine::Scene& scene) {
  UndoControllerBehaviour* u = main(scene);
  return u && u->UndoNewest();
}

bool UndoControllerBehaviour::Redo(engine::Scene& scene) {
  UndoControllerBehaviour* u = main(scene);
  return u && u->RedoNext();
}

void UndoControllerBehaviour::ClearHistory(engine::Scene& scene) {
  if (UndoControllerBehaviour* u = main(scene)) u->Clear();
}

// ---- the history ---------------------------------------------------------------------------------

void UndoControllerBehaviour::Register(std::unique_ptr<UndoableAction> action) {
  if (!action) return;
  // What was taken back can no longer be brought back once something new is done.
  while (static_cast<int>(history.size()) > currentHistoryPosition + 1) RemoveAt(history.size() - 1);
  // With 5 entries and position 2, the loop above drops indexes 4 and 3, the new entry lands at
  // index 3 and the position becomes 3.
  history.push_back(std::move(action));
  currentHistoryPosition = static_cast<int>(history.size()) - 1;
  // The new entry is kept even if it alone holds more than the byte cap.
  Trim(history.back().get());
}

void UndoControllerBehaviour::RemoveAt(size_t index) {
  // Compared before the erase, which destroys the entry and would leave lastActed_ dangling.
  if (history[index].get() == lastActed_) lastActed_ = nullptr;
  // Keeps the position on the same entry when something at or before it goes. At position 3,
  // removing index 1 gives 2, while removing index 4 leaves 3.
  if (currentHistoryPosition >= static_cast<int>(index)) --currentHistoryPosition;
  history.erase(history.begin() + static_cast<std::ptrdiff_t>(index));
}

void UndoControllerBehaviour::Deregister(const UndoableAction* action) {
  // Only addresses are compared, so the argument is not dereferenced and an unknown pointer
  // changes nothing.
  auto it = std::find_if(history.begin(), history.end(), [action](const auto& a) { return a.get() == action; });
  if (it != history.end()) RemoveAt(static_cast<size_t>(it - history.begin()));
}

bool UndoControllerBehaviour::UndoNewest() {
  while (currentHistoryPosition >= 0) {
    const size_t at = static_cast<size_t>(currentHistoryPosition);
    UndoableAction* a = history[at].get();
    if (!a->IsValid()) {
      RemoveAt(at);  // its objects are gone: nothing to take back, nothing to bring back
      continue;
    }
    a->Undo();
    lastActed_ = a;
    --currentHistoryPosition;
    // The entry just undone now sits at position + 1, the first one to redo, so passing it as keep
    // stops the trim of the redo side from reaching it.
    Trim(a);
    return true;
  }
  return false;
}

bool UndoControllerBehaviour::RedoNext() {
  // Removing an entry here leaves the position alone and slides the next candidate into the same
  // index, so the loop ends when a redo succeeds or the list runs out.
  while (currentHistoryPosition + 1 < static_cast<int>(history.size())) {
    const size_t at = static_cast<size_t>(currentHistoryPosition + 1);
    UndoableAction* a = history[at].get();
    if (!a->CanRedo()) {
      RemoveAt(at);
      continue;
    }
    a->Redo();
    lastActed_ = a;
    ++currentHistoryPosition;
    Trim(a);
    return true;
  }
  return false;
}

void UndoControllerBehaviour::Clear() {
  lastActed_ = nullptr;
  currentHistoryPosition = -1;
  history.clear();
}

size_t UndoControllerBehaviour::HeldBytes() const {
  size_t n = 0;
  for (const auto& a : history) n += a->HeldBytes();
  return n;
}

void UndoControllerBehaviour::Trim(const UndoableAction* keep) {
  // The entries farthest from the present fall off first: the oldest done ones, then (for the
  // bytes) the farthest of those that could be redone.
  size_t bytes = HeldBytes();
  // The byte total is summed once and then lowered with each removal, so the entries are not all
  // measured again on each pass.
  auto over = [&] { return history.size() > maxEntries || bytes > maxBytes; };
  // The position test limits this loop to done entries. With 101 entries, a cap of 100 and
  // position 100, the front goes and the position becomes 99.
  while (over() && !history.empty() && history.front().get() != keep && currentHistoryPosition >= 0) {
    // The min keeps the unsigned total from wrapping below zero.
    bytes -= std::min(bytes, history.front()->HeldBytes());
    RemoveAt(0);
  }
  // Both loops stop at the kept entry, so the history may stay over a cap when that entry alone is
  // too large.
  while (over() && !history.empty() && history.back().get() != keep &&
         static_cast<int>(history.size()) - 1 > currentHistoryPosition) {
    bytes -= std::min(bytes, history.back()->HeldBytes());
    RemoveAt(history.size() - 1);
  }
}

// Looks past dead entries as UndoNewest does, but leaves them in the list because this is only a
// query.
bool UndoControllerBehaviour::CanUndo() const {
  for (int i = currentHistoryPosition; i >= 0; --i)
    if (history[static_cast<size_t>(i)]->IsValid()) return true;
  return false;
}

bool UndoControllerBehaviour::CanRedo() const {
  // With nothing done the position is -1 and the scan starts at index 0.
  for (size_t i = static_cast<size_t>(currentHistoryPosition + 1); i < history.size(); ++i)
    if (history[i]->CanRedo()) return true;
  return false;
}

// ---- the player's side ---------------------------------------------------------------------------

bool UndoControllerBehaviour::PlayerMayAct() const {
  engine::Scene& s = scene();
  Global* g = Global::main(s);
  // A scene without a Global is not blocked by this test; the dialog check still applies.
  if (g && (g->pausedMenu || g->ActiveUiBlock())) return false;
  return !DialogBox::IsAnyDialogboxOpen(s);
}

void UndoControllerBehaviour::UndoAction() {
  if (PlayerMayAct()) UndoNewest();
}

void UndoControllerBehaviour::RedoAction() {
  if (PlayerMayAct()) RedoNext();
}

void UndoControllerBehaviour::OnFrame() {
  auto* in = scene().FindSystem<engine::Input>();
  if (!in) return;
  // A text field with the focus keeps its own shortcuts.
  if (auto* ui = scene().FindSystem<engine::UiSystem>(); ui && ui->HasFocusedField()) return;
  using engine::Key;
  if (!CtrlHeld(*in)) return;
  const bool shift = ShiftHeld(*in);
  // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
  if (in->GetKeyDown(Key::Z)) {
    if (shift)
      RedoAction();
    else
      UndoAction();
  }
  if (in->GetKeyDown(Key::Y)) RedoAction();
}

}  // namespace game
