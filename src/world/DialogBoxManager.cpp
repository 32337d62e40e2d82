/*
 * Creates dialog objects and supplies the canvas they build themselves on. Notification and
 * TextEntry both go through Dialog, which adds a child object under the manager and fills in its
 * fields; the panel itself appears only when the new component starts.
 */
#include "world/DialogBoxManager.h"

#include "platform/Scene.h"
#include "platform/ui/UiSystem.h"
#include "world/DialogBox.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(DialogBoxManager)
void DialogBoxManager::Describe(engine::ClassBuilder<DialogBoxManager>&) {}

DialogBoxManager* DialogBoxManager::Main(const engine::Scene& scene) {
  DialogBoxManager* m = scene.Service<DialogBoxManager>();
  // A manager leaves the service list only in OnDestroyed, so one on its way out can still be
  // found here and is treated as none.
  return m && !m->IsBeingDestroyed() ? m : nullptr;
}

void DialogBoxManager::OnCreate() { scene().AddService(*this); }

void DialogBoxManager::OnDestroyed() { scene().RemoveService(*this); }

engine::UiCanvas& DialogBoxManager::canvas() {
  if (!canvas_) {
    auto& ui = scene().System<engine::UiSystem>();
    // Searched by name first, so several managers in a scene share one canvas.
    canvas_ = ui.FindCanvas("Dialogs");
    if (!canvas_) canvas_ = &ui.AddCanvas("Dialogs", 100);
  }
  return *canvas_;
}

DialogBox* DialogBoxManager::Dialog(const std::string& title, std::vector<DialogButton> buttons) {
  engine::GameObject* go = scene().CreateObject("DialogBox", &gameObject());
  auto* box = go->AddComponent<DialogBox>();
  box->Title = title;
  box->Buttons = std::move(buttons);
  return box;
}

DialogBox* DialogBoxManager::Notification(const std::string& message) {
  return Dialog(message, {DialogButton{"OK", true, {}}});
}

DialogBox* DialogBoxManager::TextEntry(const std::string& title, const std::string& placeholder,
                                       std::vector<DialogButton> buttons) {
  DialogBox* box = Dialog(title, std::move(buttons));
  // Setting these after Dialog returns is in time, since the box reads them at its start.
  box->ShowTextBox = true;
  box->Placeholder = placeholder;
  return box;
}

}  // namespace game
