#pragma once
// A modal panel with a title, optionally a line of text to type, and a row of buttons. It
// builds itself before its first frame, so whoever made it may still change the title or the
// buttons in the same frame. While any dialog is open, world input is ignored.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "world/DialogButton.h"

namespace engine {
class Scene;
class UiButton;
class UiElement;
class UiInputField;
class UiPanel;
class UiText;
}  // namespace engine

namespace game {

class DialogBox : public engine::Component {
  SANDBOX_COMPONENT(DialogBox)
 public:
  std::string Title;
  std::vector<DialogButton> Buttons;
  bool ShowTextBox = false;
  std::string Placeholder;  // the text field's hint

  // The panel's parts, made at start.
  engine::UiElement* Root = nullptr;  // the dimmed backdrop that holds the panel
  engine::UiPanel* Panel = nullptr;
  engine::UiText* TextMesh = nullptr;
  engine::UiInputField* InputField = nullptr;
  engine::UiElement* DialogButtonHolder = nullptr;
  std::vector<engine::UiButton*> buttonObjects;

  // Dialog panels of the scene that exist and have started.
  static int& OpenDialogboxCount(engine::Scene& scene);
  static bool IsAnyDialogboxOpen(engine::Scene& scene) { return OpenDialogboxCount(scene) > 0; }

  // The typed text of a text-entry dialog, else empty.
  std::string EnteredText() const;
  void SetTitle(const std::string& title);
  void Close();
  bool started() const { return counted_; }

  void OnStart() override;
  void OnDestroyed() override;

 private:
  void Build(engine::UiElement& parent);
  bool counted_ = false;
};

}  // namespace game
