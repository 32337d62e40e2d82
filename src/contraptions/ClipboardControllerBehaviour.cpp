/*
 * Holds copied objects as states and rebuilds them on request. The frame step turns Ctrl+C and
 * Ctrl+V into CopySelection() and PasteAtPointer(), which work out the objects and the point and
 * hand over to Copy() and Paste(). Those two do the conversion, report failures to the log and the
 * player, and, for a paste, register the undo step.
 */
#include "contraptions/ClipboardControllerBehaviour.h"

#include <memory>

#include "catalog/CatalogBehaviour.h"
#include "contraptions/UndoControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "tools/SelectionController.h"
#include "tools/ToolGates.h"
#include "world/DialogBox.h"
#include "world/Global.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ClipboardControllerBehaviour)
void ClipboardControllerBehaviour::Describe(engine::ClassBuilder<ClipboardControllerBehaviour>&) {}

// Finds the instance through the scene's services, where it is listed from OnCreate() to
// OnDestroyed().
ClipboardControllerBehaviour* ClipboardControllerBehaviour::Main(const engine::Scene& scene) {
  return scene.Service<ClipboardControllerBehaviour>();
}

void ClipboardControllerBehaviour::OnCreate() { scene().AddService(*this); }
void ClipboardControllerBehaviour::OnDestroyed() { scene().RemoveService(*this); }

bool ClipboardControllerBehaviour::Copy(const std::vector<engine::GameObject*>& objects, engine::Vec2 origin) {
  // Converted into a local list first, so a failed or empty copy leaves the earlier clipboard
  // usable.
  ObjectStates states;
  std::string error;
  if (!ObjectStateConverter::Convert(objects, origin, states, error)) {
    engine::Log::Error("Copying the selection: " + error);
    NotificationControllerBehaviour::Show(scene(), "<b>Copy</b> failed");
    return false;
  }
  if (states.empty()) {
    NotificationControllerBehaviour::Show(scene(), "Nothing to copy");
    return false;
  }
  ObjectStateInClipboard = std::move(states);
  return true;
}

std::vector<engine::GameObject*> ClipboardControllerBehaviour::Paste(engine::Vec2 origin) {
  std::vector<engine::GameObject*> made;
  if (!ObjectStateInClipboard || ObjectStateInClipboard->empty()) {
    NotificationControllerBehaviour::Show(scene(), "Nothing to paste");
    return made;
  }
  CatalogBehaviour* catalog = CatalogBehaviour::Main(scene());
  // Set beforehand for the case without a catalog, where the conversion is not reached and could
  // not supply a reason.
  std::string error = "there is no catalog to rebuild the objects from";
  if (!catalog || !ObjectStateConverter::Convert(scene(), catalog->Catalog, *ObjectStateInClipboard, origin,
                                                 false, made, error)) {
    engine::Log::Error("Pasting: " + error);
    NotificationControllerBehaviour::Show(scene(), "<b>Paste</b> failed");
    return made;  // whatever was made before the failure stays, unrecorded
  }
  // A paste that made nothing gets no history entry, which would be an undo step without effect.
  if (!made.empty())
    UndoControllerBehaviour::RegisterAction(scene(), std::make_unique<PasteLoadAction>(scene(), "Paste", made));
  return made;
}

void ClipboardControllerBehaviour::CopySelection() {
  std::vector<engine::GameObject*> objects;
  if (SelectionController* s = SelectionController::Main(scene()))
    for (PhysicalBehaviour* p : s->Alive()) objects.push_back(&p->gameObject());
  // Caught before Copy() so that the player reads that nothing is selected, not that the selection
  // holds nothing to copy.
  if (objects.empty()) {
    NotificationControllerBehaviour::Show(scene(), "Nothing selected to copy");
    return;
  }
  Global* g = Global::main(scene());
  // The pointer is the reference point of the copy: an object 2 units to its right is pasted 2
  // units to the right of wherever the pointer is then. Without a Global the scene's origin stands
  // in, here and in PasteAtPointer().
  Copy(objects, g ? g->MousePosition().xy() : engine::Vec2{});
}

void ClipboardControllerBehaviour::PasteAtPointer() {
  Global* g = Global::main(scene());
  Paste(g ? g->MousePosition().xy() : engine::Vec2{});
}

void ClipboardControllerBehaviour::OnFrame() {
  auto* in = scene().FindSystem<engine::Input>();
  if (!in) return;
  using engine::Key;
  if (!CtrlHeld(*in)) return;
  // The key test comes before the lookups below, so they are made just on frames where one of the
  // two keys goes down.
  if (!in->GetKeyDown(Key::C) && !in->GetKeyDown(Key::V)) return;
  // Not through a menu, a dialog or a text field (which has its own copy and paste).
  Global* g = Global::main(scene());
  if ((g && g->pausedMenu) || DialogBox::IsAnyDialogboxOpen(scene())) return;
  if (auto* ui = scene().FindSystem<engine::UiSystem>(); ui && ui->HasFocusedField()) return;
  // Copy goes first: if both keys go down on one frame, the paste uses the new copy.
  if (in->GetKeyDown(Key::C)) CopySelection();
  if (in->GetKeyDown(Key::V)) PasteAtPointer();
}

}  // namespace game
