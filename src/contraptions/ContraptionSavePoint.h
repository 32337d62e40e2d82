#pragma once
// The save page: the context menu's Save hands it the selection and the menu's point; it asks
// for a name (a text field with the focus, Save and Cancel) and saves what was selected. A page
// of its own for now, on the dialog canvas; the menu pages can host it later.
#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace engine {
class UiInputField;
}

namespace game {

class DialogBox;

class ContraptionSavePoint : public engine::Component {
  SANDBOX_COMPONENT(ContraptionSavePoint)
 public:
  static ContraptionSavePoint* Main(const engine::Scene& scene);

  std::vector<engine::Handle<engine::GameObject>> ObjectsToSave;
  std::string NameToSave;
  engine::Vec3 NewOrigin{};

  // The menu's save page, where the scene has one (set up with the page): Open shows it, with
  // its field emptied and given the focus, in place of the dialog; a save closes it again.
  std::function<void()> ShowPage;
  std::function<void()> ClosePage;
  engine::UiInputField* TextField = nullptr;

  // The Save action: remembers what to save and where, clears the name and opens the page.
  void Open(const std::vector<engine::GameObject*>& objects, engine::Vec2 origin);
  // Bound to the text field; ignored while a save is under way.
  void SetName(const std::string& name);
  // Bound to the page's save button (it takes the field's text first).
  void DoSave();
  // The save itself; the name used, or empty when it failed.
  std::string Serialise();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  bool lockName_ = false;
  engine::Handle<DialogBox> page_;
  uint32_t subscription_ = 0;
};

}  // namespace game
