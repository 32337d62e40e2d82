#pragma once
// The undo history of the play scene: what the player made (catalog items, contraptions,
// pastes, loads, wires), deleted and froze, newest last. Undo takes back the newest entry that
// still has something to take back, passing quietly over entries whose objects are gone; redo
// brings back what was taken back, as it was; a new entry after an undo drops what could have
// been redone. The history keeps at most MaxEntries entries and MaxBytes of captured state: the
// oldest fall off (and, for the bytes, the farthest redo).
#include <cstddef>
#include <memory>
#include <vector>

#include "contraptions/UndoableAction.h"
#include "platform/ComponentClass.h"

namespace game {

class UndoControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(UndoControllerBehaviour)
 public:
  static constexpr size_t MaxEntries = 100;
  static constexpr size_t MaxBytes = size_t{64} << 20;

  static UndoControllerBehaviour* main(const engine::Scene& scene);

  std::vector<std::unique_ptr<UndoableAction>> history;
  // The newest entry not taken back; -1 when there is none.
  int currentHistoryPosition = -1;
  size_t maxEntries = MaxEntries;
  size_t maxBytes = MaxBytes;

  // Each does nothing in a scene without a history.
  static void RegisterAction(engine::Scene& scene, std::unique_ptr<UndoableAction> action);
  static void DeregisterAction(engine::Scene& scene, const UndoableAction* action);
  // The oldest entry related to the object or component.
  static bool FindRelevantAction(engine::Scene& scene, const engine::Object& object, UndoableAction*& action);
  // False when there was nothing left to take back (or bring back).
  static bool Undo(engine::Scene& scene);
  static bool Redo(engine::Scene& scene);
  static void ClearHistory(engine::Scene& scene);

  // The player's undo and redo (the buttons and the keys): only while no menu pauses the world,
  // no dialog is open and no interface element blocks the world.
  void UndoAction();
  void RedoAction();
  bool CanUndo() const;
  bool CanRedo() const;
  // What gates the player's undo and redo.
  bool PlayerMayAct() const;
  // Bytes of captured state the entries hold.
  size_t HeldBytes() const;
  // The entry the last undo or redo acted on, while it is in the history.
  UndoableAction* LastActed() const { return lastActed_; }

  void Register(std::unique_ptr<UndoableAction> action);
  void Deregister(const UndoableAction* action);
  bool UndoNewest();
  bool RedoNext();
  void Clear();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  // Drops entries while the caps are passed (oldest first, then the farthest redo), never the one
  // just acted on.
  void Trim(const UndoableAction* keep);
  void RemoveAt(size_t index);
  UndoableAction* lastActed_ = nullptr;
  uint32_t spawnedSubscription_ = 0, contraptionSubscription_ = 0, clearedSubscription_ = 0;
};

}  // namespace game
