#pragma once
// The clipboard of the play scene: the states of the last copied selection, in memory. A paste
// rebuilds them around a point, each object at the offset from it that it had from the point of
// the copy, as often as the player likes; each paste is one entry of the undo history. Ctrl+C
// and Ctrl+V do the same around the pointer.
#include <optional>
#include <vector>

#include "contraptions/ObjectState.h"
#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace game {

class ClipboardControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ClipboardControllerBehaviour)
 public:
  static ClipboardControllerBehaviour* Main(const engine::Scene& scene);

  // Empty until the first copy; a copy replaces it, nothing else does.
  std::optional<ObjectStates> ObjectStateInClipboard;
  bool HasCopied() const { return ObjectStateInClipboard.has_value(); }

  // Copies the objects (roots or parts) relative to the origin. Nothing to copy (no object, or
  // none that came from the catalog) keeps the clipboard as it was and tells the player.
  bool Copy(const std::vector<engine::GameObject*>& objects, engine::Vec2 origin);
  // Rebuilds the clipboard around the point and records the paste; the objects made, in the
  // order copied. An empty clipboard makes nothing and tells the player.
  std::vector<engine::GameObject*> Paste(engine::Vec2 origin);
  // The same on the selection and around the pointer (the keys).
  void CopySelection();
  void PasteAtPointer();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;
};

}  // namespace game
