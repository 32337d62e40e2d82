#pragma once
// On every single item spawned from the catalog: when the item goes some other way than through
// the history (an explosion, the clear button, a lava bath), its entry in the history goes too.
// Never captured, so rebuilt objects do not carry it.
#include "platform/ComponentClass.h"

namespace game {

class DeregisterBehaviour : public engine::Component {
  SANDBOX_COMPONENT(DeregisterBehaviour)
 public:
  // The history removes the object itself (an undo, or a deletion it can take back): its entry
  // stays for the redo.
  bool removedByHistory = false;
  // Marks the object, if it carries one, and destroys it at the end of the frame.
  static void DestroyByHistory(engine::GameObject& object);

  void OnDestroyed() override;
};

}  // namespace game
