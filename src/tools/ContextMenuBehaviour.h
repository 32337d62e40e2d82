#pragma once
// The context menu: a floating panel that opens at the finger over the selection (a double tap,
// or a right click on a desktop). Its fixed buttons run the built-in actions below and grey out
// when they do not apply; under a separator come the buttons the selected objects offer through
// their ContextMenuOptionComponent, those of one identity merged into one that acts on all.
// Every action works on the current selection. The panel itself is built by BuildContextMenu;
// without one (logic tests, headless tools) the menu still opens, acts and closes.
#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "world/ContextMenuOptionComponent.h"

namespace engine {
class UiElement;
class UiScrollView;
class UiText;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

class ContextMenuBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ContextMenuBehaviour)
 public:
  // The newest one in the scene, else any there.
  static ContextMenuBehaviour* Main(const engine::Scene& scene);

  // The layer objects go to when they stop colliding with other objects, and the one they come
  // back to, by name in the project's layer table.
  static constexpr const char* NoCollideLayer = "Debris";
  static constexpr const char* CollideLayer = "Objects";

  // Interface pieces (set by BuildContextMenu; all optional).
  engine::UiElement* panel = nullptr;    // the panel; it opens beside the finger
  engine::UiScrollView* List = nullptr;  // the panel's scrolling list of buttons
  float Padding = 0;                     // between the panel's edge and the list
  // Canvas units along the screen's edges that the panel leaves free (the status bar at the
  // top, the tool bar at the bottom).
  float InsetLeft = 8, InsetTop = 8, InsetRight = 8, InsetBottom = 8;
  static constexpr float PointerGap = 16;     // between the finger and the panel's side
  engine::UiElement* Separator = nullptr;     // shown when there is at least one dynamic button
  engine::UiElement* ButtonParent = nullptr;  // lays out the dynamic buttons
  engine::UiText* ToolTipTextMesh = nullptr;  // the shared tooltip
  static constexpr float ButtonHeight = 48;   // canvas units: a fingertip with room to spare
  std::vector<engine::UiElement*> DynamicButtons;
  // The merged buttons of the last opening, in the order of DynamicButtons.
  std::vector<ContextMenuButton> offered;
  // Raised by the save action with the objects of the selection and the menu's world point; the
  // contraption store's save page listens.
  engine::Event<ContextMenuBehaviour, const std::vector<engine::GameObject*>&, engine::Vec2> SaveRequested;

  bool isOpen() const { return isOpen_; }
  engine::Vec2 screenPosition() const { return screenPosition_; }  // pixels from the bottom left

  void Show(engine::Vec2 screenPosition);
  void Hide();
  // Places the panel beside the screen point: to its right (or left, where the right has no
  // room), its first button level with it, as tall as its buttons or the room between the
  // insets, whichever is less (the list scrolls then), and always inside the insets.
  void ClampToScreen(engine::Vec2 screenPosition);
  // Presses the dynamic button of an identity, as a click does (its actions, then Hide). False
  // when the open menu has no such button.
  bool PressButton(const std::string& identity);

  // State queries, for the fixed buttons and the actions.
  bool HasObject() const;
  bool HasSingleObject() const;
  bool isFollowingObject() const;
  bool isFrozen() const;
  bool isNoCollide() const;
  bool isWeightless() const;
  bool isOnFire() const;
  // The clipboard holds a copy; the history has something to take back.
  bool HasCopied() const;
  bool CanUndo() const;
  // A query by name ("HasObject", "isFrozen", ..., "isOpen", "enabled"); false when unknown.
  static bool HasQuery(const std::string& name);
  bool Query(const std::string& name, bool& value) const;

  // Built-in actions: each does nothing unless the menu is open and (but for none here) a
  // selected object exists, and closes the menu.
  void DeleteAction();
  void FollowAction();
  void ActivateAction();
  void FreezeAction();
  void NoCollideAction();
  void WeightlessAction();
  void IgniteAction();
  // Hands the selected objects and the menu's world point to whoever saves contraptions.
  void SaveAction();
  // The clipboard around the menu's world point: copy needs a selection, paste a copy.
  void CopyAction();
  void PasteAction();
  // Rebuilds the saved contraption named TemporaryContraption at the menu's point (open only).
  static constexpr const char* TemporaryContraption = "TemporaryName";
  void LoadAction();
  // The history's undo (open only).
  void UndoMenuAction();
  // The built-in actions by identity: "delete", "follow", "activate", "freeze", "nocollide",
  // "weightless", "ignite", "save", "copy", "paste", "load", "undo". False for an unknown identity.
  static const std::vector<std::string>& ActionIdentities();
  bool RunAction(const std::string& identity);

  // The work of the actions on the current selection, whether the menu is open or not (the
  // keyboard uses these).
  void DeleteSelection();
  void ToggleFollowSelection();

  // The world point under the panel's position (the point a paste or save would be relative to).
  engine::Vec2 MenuPoint() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  std::vector<PhysicalBehaviour*> Selected() const;
  bool Ready() const { return isOpen_ && HasObject(); }
  void MakeButtons();
  engine::UiElement* CreateButton(const ContextMenuButton& button);
  void PointerShortcuts();

  bool isOpen_ = false;
  engine::Vec2 screenPosition_{};
  uint32_t subscription_ = 0;
  uint64_t openedFrame_ = 0;
};

}  // namespace game
