#pragma once
// Makes dialog boxes on demand: a question with buttons, a message with "OK", or a request for a
// line of text. The panels live on the "Dialogs" canvas, above the rest of the interface.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "world/DialogButton.h"

namespace engine {
class UiCanvas;
}

namespace game {

class DialogBox;

class DialogBoxManager : public engine::Component {
  SANDBOX_COMPONENT(DialogBoxManager)
 public:
  // The newest live one in the scene.
  static DialogBoxManager* Main(const engine::Scene& scene);

  DialogBox* Dialog(const std::string& title, std::vector<DialogButton> buttons);
  DialogBox* Notification(const std::string& message);
  DialogBox* TextEntry(const std::string& title, const std::string& placeholder,
                       std::vector<DialogButton> buttons);

  // The canvas the panels go on (made on first use).
  engine::UiCanvas& canvas();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::UiCanvas* canvas_ = nullptr;
};

}  // namespace game
