#include "tools/ContextMenuView.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "tools/ContextMenuBehaviour.h"

namespace game {

ContextMenuInteractableConditionalBehaviour::ContextMenuInteractableConditionalBehaviour(
    ContextMenuBehaviour& menu, std::string property)
    : Component(&menu), Property(std::move(property)) {
  if (!ContextMenuBehaviour::HasQuery(Property))
    engine::Log::Warning("Property " + Property + " couldn't be found");
}

void ContextMenuInteractableConditionalBehaviour::Update(float) {
  ContextMenuBehaviour* menu = Component.Get();
  bool value = false;
  if (!menu || !menu->Query(Property, value)) {
    engine::Log::Error("The context menu has no query " + Property);
    return;
  }
  interactable = value;
  labelColour = engine::Color{1, 1, 1, value ? 1.0f : 0.2f};
}

namespace {

constexpr float kWidth = 232;
constexpr float kPadding = 8;

// A fixed button: icon, a label that may follow the selection's state, and the action.
class FixedMenuButton : public ContextMenuInteractableConditionalBehaviour {
 public:
  using ContextMenuInteractableConditionalBehaviour::ContextMenuInteractableConditionalBehaviour;
  std::shared_ptr<engine::Texture> texture;
  std::function<std::string()> labelNow;
  void Update(float dt) override {
    ContextMenuInteractableConditionalBehaviour::Update(dt);
    // A new drawing context uploads the picture anew: ask for its id every frame.
    if (texture) icon = {texture->DeviceId(), texture->width(), texture->height()};
    if (labelNow) label = labelNow();
  }
};

struct Fixed {
  const char* identity;
  const char* icon;
  const char* label;
  const char* otherLabel;  // while `state` holds
  const char* state;
  const char* enabledBy = "HasObject";
  bool besideNext = false;  // shares a row with the next button, each half as wide
};

// Each button enables itself while something is selected (paste while something is copied, undo
// while there is something to take back); the toggles name what they will do.
constexpr Fixed kFixed[] = {
    {"activate", "Sprites/UI/Activate", "Activate", nullptr, nullptr},
    {"freeze", "Sprites/UI/Freeze", "Freeze", "Unfreeze", "isFrozen"},
    {"follow", "Sprites/UI/Follow", "Follow", "Stop following", "isFollowingObject"},
    {"weightless", "Sprites/UI/Weightless", "Weightless", "Weightful", "isWeightless"},
    {"nocollide", "Sprites/UI/NoCollide", "No collision", "Collide", "isNoCollide"},
    {"ignite", "Sprites/UI/Ignite", "Ignite", "Extinguish", "isOnFire"},
    {"copy", "Sprites/UI/Copy", "Copy", nullptr, nullptr, "HasObject", true},
    {"paste", "Sprites/UI/Paste", "Paste", nullptr, nullptr, "HasCopied"},
    {"save", "Sprites/UI/Save", "Save", nullptr, nullptr, "HasObject", true},
    {"undo", "Sprites/UI/Undo", "Undo", nullptr, nullptr, "CanUndo"},
    {"delete", "Sprites/UI/Delete", "Delete", nullptr, nullptr},
};

}  // namespace

engine::UiElement* BuildContextMenu(engine::UiCanvas& canvas, ContextMenuBehaviour& menu) {
  // The buttons sit in a list that scrolls when the menu is taller than the room it is given
  // (a person offers many); the menu sizes the panel to the list, up to that room.
  auto* panel = canvas.Add<engine::UiPanel>();
  panel->name = "ContextMenu";
  panel->size = {kWidth, 0};
  auto* scroll = panel->Add<engine::UiScrollView>();
  scroll->name = "List";
  scroll->Stretch(kPadding, kPadding, kPadding, kPadding);
  engine::UiElement& list = scroll->content();
  auto& column = list.SetLayout<engine::UiVerticalLayout>();
  column.spacing = 4;
  column.fitContent = true;
  engine::Handle<ContextMenuBehaviour> h = &menu;

  engine::UiElement* row = nullptr;  // the row a pair of buttons shares
  for (const Fixed& f : kFixed) {
    if (f.besideNext) {
      row = list.Add<engine::UiElement>();
      row->name = std::string(f.identity) + " row";
      row->raycastTarget = false;
      row->size = {0, ContextMenuBehaviour::ButtonHeight};
      auto& pair = row->SetLayout<engine::UiHorizontalLayout>();
      pair.spacing = 4;
      pair.expandChildren = true;
    }
    engine::UiElement& parent = row ? *row : list;
    if (!f.besideNext) row = nullptr;  // the second of the pair closes the row
    auto* b = parent.Add<FixedMenuButton>(menu, f.enabledBy);
    b->name = f.identity;
    b->size = {0, ContextMenuBehaviour::ButtonHeight};
    b->fontSize = 17;
    b->iconSize = 26;
    b->label = f.label;
    b->texture = engine::Texture::Load(f.icon);
    if (f.state) {
      std::string state = f.state, on = f.otherLabel, off = f.label;
      b->labelNow = [h, state, on, off] {
        bool v = false;
        ContextMenuBehaviour* m = h.Get();
        return m && m->Query(state, v) && v ? on : off;
      };
    }
    std::string identity = f.identity;
    b->onClick.AddListener([h, identity] {
      if (ContextMenuBehaviour* m = h.Get()) m->RunAction(identity);
    });
  }

  auto* separator = list.Add<engine::UiPanel>();
  separator->name = "Separator";
  separator->raycastTarget = false;
  separator->border = false;
  separator->cornerRadius = 1;
  separator->colour = engine::Color{1, 1, 1, 0.18f};
  separator->size = {0, 2};
  separator->visible = false;

  auto* buttons = list.Add<engine::UiElement>();
  buttons->name = "Buttons";
  buttons->raycastTarget = false;
  buttons->size = {0, 0};
  auto& dynamicColumn = buttons->SetLayout<engine::UiVerticalLayout>();
  dynamicColumn.spacing = 4;
  dynamicColumn.fitContent = true;

  auto* tip = canvas.Add<engine::UiPanel>();
  tip->name = "ContextMenuTooltip";
  tip->raycastTarget = false;
  tip->visible = false;
  tip->SetRect({0, 0}, {280, 56});
  auto& lines = tip->SetLayout<engine::UiVerticalLayout>();
  lines.Padding(10);
  lines.fitContent = true;
  auto* tipText = tip->Add<engine::UiText>();
  tipText->fontSize = 16;
  tipText->autoHeight = true;

  panel->visible = false;
  menu.panel = panel;
  menu.List = scroll;
  menu.Padding = kPadding;
  menu.Separator = separator;
  menu.ButtonParent = buttons;
  menu.ToolTipTextMesh = tipText;
  return panel;
}

}  // namespace game
