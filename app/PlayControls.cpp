#include "PlayControls.h"

#include "PlayScene.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "tools/ContextMenuBehaviour.h"
#include "world/DialogBox.h"
#include "world/FramerateViewBehaviour.h"
#include "world/Global.h"

namespace sandbox {

SANDBOX_DEFINE_COMPONENT(PlayControls)
void PlayControls::Describe(engine::ClassBuilder<PlayControls>&) {}

void PlayControls::TogglePauseMenu() {
  game::Global* g = game::Global::main(scene());
  if (!g) return;
  if (g->GetPausedMenu())
    g->ClosePauseMenu();
  else
    g->OpenPauseMenu();
}

// The first frame knows the screen's size: the view opens fitted to it.
void PlayControls::OnStart() { PlaceDefaultView(scene()); }

void PlayControls::OnFrame() {
  game::Global* g = game::Global::main(scene());
  if (!g) return;
  auto* in = scene().FindSystem<engine::Input>();
  auto* ui = scene().FindSystem<engine::UiSystem>();
  // Keys typed into a text field (the Escape that leaves it too), or meant for an open dialog,
  // are not shortcuts.
  bool typing = ui && ui->KeyboardTaken();
  if (in && !typing && !game::DialogBox::IsAnyDialogboxOpen(scene())) {
    // Escape closes the context menu first, and only then opens the pause menu.
    if (in->GetKeyDown(engine::Key::Escape)) {
      game::ContextMenuBehaviour* menu = game::ContextMenuBehaviour::Main(scene());
      if (menu && menu->isOpen())
        menu->Hide();
      else
        TogglePauseMenu();
    }
    if (!g->pausedMenu) {
      if (in->GetKeyDown(engine::Key::Space)) g->TogglePaused();
      if (in->GetKeyDown(engine::Key::M)) g->ToggleSlowmotion();
    }
    if (in->GetKeyDown(engine::Key::F3))
      game::FramerateViewBehaviour::SetOn(!game::FramerateViewBehaviour::IsOn());
  }
  // The world shows and hides the pause menu's object; its panel follows, and the notifications
  // (on their own canvas, above everything) wait behind it.
  bool open = g->PauseMenu ? g->PauseMenu->activeSelf() : g->pausedMenu;
  if (PauseMenu) PauseMenu->visible = open;
  if (ui)
    if (engine::UiCanvas* notes = ui->FindCanvas("Notifications")) notes->root().visible = !open;
}

}  // namespace sandbox
