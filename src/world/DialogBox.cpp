/*
 * Builds a modal panel from interface elements when the component starts and takes it down when
 * the component is destroyed. OnStart looks for a manager, builds on that manager's canvas and
 * adds the dialog to a count kept per scene; OnDestroyed undoes both. Build copies the public
 * fields into the elements once, so a later change to Buttons or Placeholder does not reach the
 * panel, while SetTitle updates the title at any time.
 */
#include "world/DialogBox.h"

#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"
#include "world/DialogBoxManager.h"

namespace game {

namespace {
// Kept as a scene system, so each scene counts its own dialogs, starting from zero.
struct OpenDialogs : engine::SceneSystem {
  explicit OpenDialogs(engine::Scene&) {}
  int count = 0;
};
}  // namespace

int& DialogBox::OpenDialogboxCount(engine::Scene& scene) { return scene.System<OpenDialogs>().count; }

SANDBOX_DEFINE_COMPONENT(DialogBox)
void DialogBox::Describe(engine::ClassBuilder<DialogBox>& c) {
  c.Member("Title", &DialogBox::Title, engine::kMemberNonSerialised);
  c.Member("ShowTextBox", &DialogBox::ShowTextBox, engine::kMemberNonSerialised);
}

// Build makes the input field even for dialogs that hide it, so the flag has to be tested as well
// as the pointer, which is null before the start and after destruction.
std::string DialogBox::EnteredText() const {
  return ShowTextBox && InputField ? InputField->text() : std::string();
}

void DialogBox::SetTitle(const std::string& title) {
  Title = title;
  // Before the start there is no text element yet; Build then picks the title up from the field.
  if (TextMesh) TextMesh->text = title;
}

void DialogBox::Close() { scene().Destroy(&gameObject()); }

void DialogBox::OnStart() {
  // A manager among the parents wins over the scene's main one. With neither, the dialog stays
  // unbuilt and uncounted.
  DialogBoxManager* manager = gameObject().GetComponentInParent<DialogBoxManager>();
  if (!manager) manager = DialogBoxManager::Main(scene());
  if (!manager) {
    engine::Log::Error("DialogBox \"" + Title + "\" has no dialog manager to show it");
    return;
  }
  Build(manager->canvas().root());
  ++OpenDialogboxCount(scene());
  counted_ = true;
}

void DialogBox::OnDestroyed() {
  // Only a panel that started was counted: one made and closed within a frame leaves no trace.
  if (counted_) --OpenDialogboxCount(scene());
  counted_ = false;
  if (Root) Root->Destroy();
  // The pointers refer to elements under the destroyed backdrop, so none may be kept.
  Root = nullptr;
  Panel = nullptr;
  TextMesh = nullptr;
  InputField = nullptr;
  DialogButtonHolder = nullptr;
  buttonObjects.clear();
}

void DialogBox::Build(engine::UiElement& parent) {
  const engine::UiTheme& theme = parent.canvas() ? parent.canvas()->theme : engine::UiTheme::Default();
  // The backdrop dims the world and takes every press meant for it.
  auto* backdrop = parent.Add<engine::UiPanel>();
  backdrop->name = "DialogBox";
  backdrop->Stretch();
  backdrop->colour = engine::Color{0, 0, 0, 0.35f};
  backdrop->cornerRadius = 0;
  backdrop->border = false;
  backdrop->onPointerDown.AddListener([](const engine::UiPointerEventData&) {});
  Root = backdrop;

  Panel = backdrop->Add<engine::UiPanel>();
  Panel->name = "Panel";
  // Only the width is fixed, at 520; the height starts at 0 and is left to the column, which fits
  // its content.
  Panel->SetAnchored({0.5f, 0.5f}, {0, 0}, {520, 0});
  auto& column = Panel->SetLayout<engine::UiVerticalLayout>();
  column.Padding(24);
  column.spacing = 16;
  column.fitContent = true;

  TextMesh = Panel->Add<engine::UiText>(Title);
  TextMesh->name = "Title";
  TextMesh->fontSize = 22;
  TextMesh->align = engine::TextAlign::Center;
  TextMesh->autoHeight = true;

  InputField = Panel->Add<engine::UiInputField>();
  InputField->name = "InputField";
  InputField->size = {0, 46};
  InputField->placeholder = Placeholder;
  InputField->visible = ShowTextBox;

  DialogButtonHolder = Panel->Add<engine::UiElement>();
  DialogButtonHolder->name = "Buttons";
  DialogButtonHolder->size = {0, 48};
  auto& row = DialogButtonHolder->SetLayout<engine::UiHorizontalLayout>();
  row.spacing = 12;
  row.expandChildren = true;

  for (size_t i = 0; i < Buttons.size(); ++i) {
    const DialogButton& described = Buttons[i];
    auto* b = DialogButtonHolder->Add<engine::UiButton>(described.Label);
    b->name = described.Label;
    // The last button is the answer most asked for: it wears the accent.
    if (i + 1 == Buttons.size()) b->normalColour = theme.accent;
    for (auto& action : described.Actions)
      if (action) b->onClick.AddListener(action);
    // After the button's own actions, so they still see the typed text.
    if (described.ClosesDialogBox)
      b->onClick.AddListener([h = engine::Handle<DialogBox>(this)] {
        if (DialogBox* d = h.Get()) d->Close();
      });
    buttonObjects.push_back(b);
  }
  if (ShowTextBox)
    if (engine::UiCanvas* c = InputField->canvas()) c->SetFocus(InputField);
}

}  // namespace game
