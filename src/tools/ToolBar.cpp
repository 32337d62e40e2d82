/*
 * Builds the tool bar and the column of drag buttons, and keeps both in step with the tool
 * controller. Clicks call into the controller or the static button actions; nothing is written
 * back to the widgets at that point. Instead each panel's update reads the controller every frame
 * and sets visibility, highlight and the blocked mark. Tool buttons are matched to tools by
 * position, so they must stay in the order of the controller's list.
 */
#include "tools/ToolBar.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "tools/DragTool.h"
#include "tools/ToolBehaviour.h"
#include "tools/ToolControllerBehaviour.h"

namespace game {

using engine::Vec2;

// An unlisted name still gets a usable look, the wire icon titled "Tool". The returned pointers
// refer to string literals, so callers may keep them.
ToolLook LookOfTool(const std::string& name) {
  struct Entry {
    const char* name;
    ToolLook look;
  };
  static const Entry table[] = {
      {"DragTool", {"Sprites/UI/Drag", "Drag"}},        {"EnergyWireTool", {"Sprites/UI/Wire", "Energy"}},
      {"RigidWireTool", {"Sprites/UI/Wire", "Rigid"}},  {"UseWireTool", {"Sprites/UI/Wire", "Use"}},
      {"WoodStrutTool", {"Sprites/UI/Wire", "Strut"}},  {"SteelBindingTool", {"Sprites/UI/Wire", "Steel"}},
      {"FixedCableTool", {"Sprites/UI/Wire", "Cable"}}, {"LightningTool", {"Sprites/UI/Activate", "Zap"}},
  };
  for (auto& e : table)
    if (name == e.name) return e.look;
  return {"Sprites/UI/Wire", "Tool"};
}

namespace {

// A button whose icon comes from a texture of the renderer; the id is asked again every frame
// because a new drawing context uploads the picture anew.
class IconButton : public engine::UiButton {
 public:
  using engine::UiButton::UiButton;
  std::shared_ptr<engine::Texture> texture;
  void SetTexture(std::shared_ptr<engine::Texture> t) {
    texture = std::move(t);
    Refresh();
  }
  // With no texture loaded the icon is left as it was, and the button still shows its title.
  void Refresh() {
    if (texture) icon = {texture->DeviceId(), texture->width(), texture->height()};
  }
};

class ToolBarPanel : public engine::UiPanel {
 public:
  engine::Handle<ToolControllerBehaviour> controller;
  std::vector<IconButton*> toolButtons;
  IconButton* blockButton = nullptr;
  engine::UiImage* blockedIcon = nullptr;  // shown while box selection is switched off

  void Update(float) override {
    ToolControllerBehaviour* c = controller.Get();
    // A destroyed controller empties the handle, which hides the bar instead of leaving a dead
    // pointer to read.
    visible = c != nullptr;
    if (!c) return;
    const auto& theme = canvas() ? canvas()->theme : engine::UiTheme::Default();
    for (size_t i = 0; i < toolButtons.size(); ++i) {
      IconButton* b = toolButtons[i];
      b->Refresh();
      // The button's index is compared with the controller's tool index, which is why the
      // box-selection button is kept out of toolButtons.
      bool chosen = static_cast<int>(i) == c->CurrentToolIndex();
      b->normalColour = chosen ? std::optional<engine::Color>(theme.accent) : std::nullopt;
      // Hover repeats the normal colour so that the chosen tool keeps its accent under the
      // pointer.
      b->hoverColour = b->normalColour;
    }
    if (blockButton) blockButton->Refresh();
    if (blockedIcon) blockedIcon->visible = c->blockSelection;
  }
};

class DragButtonsPanel : public engine::UiPanel {
 public:
  engine::Handle<ToolControllerBehaviour> controller;
  std::vector<IconButton*> buttons;
  void Update(float) override {
    ToolControllerBehaviour* c = controller.Get();
    visible = c && c->middleButtonsShown;
    for (IconButton* b : buttons) b->Refresh();
  }
};

constexpr float kButtonW = 96, kButtonH = 56, kIcon = 28, kFont = 14;

IconButton* AddButton(engine::UiElement& parent, const char* iconPath, const char* title) {
  auto* b = parent.Add<IconButton>(title);
  b->name = title;
  b->tag = "Tools";
  b->size = {kButtonW, kButtonH};
  b->iconSize = kIcon;
  b->fontSize = kFont;
  b->SetTexture(engine::Texture::Load(iconPath));
  return b;
}

// Checks the same conditions the controller uses before it adds a tool component, so an enabled
// button does not lead to a refused tool. The type test keeps out components that exist but are
// not tools.
bool CanMake(const std::string& className) {
  const engine::ComponentClass* cls = engine::ComponentRegistry::Find(className);
  return cls && cls->CanCreate() && cls->IsA(ToolBehaviour::StaticClass());
}

}  // namespace

engine::UiElement* BuildToolBar(engine::UiCanvas& canvas, ToolControllerBehaviour& controller) {
  auto* bar = canvas.Add<ToolBarPanel>();
  bar->name = "ToolBar";
  bar->tag = "Tools";
  bar->controller = &controller;
  auto& row = bar->SetLayout<engine::UiHorizontalLayout>();
  row.Padding(6);
  row.spacing = 6;
  row.controlChildSize = false;
  row.crossAlign = engine::UiAlign::Center;
  // One more than the tools, for the box-selection button at the end of the row.
  size_t count = controller.tools.size() + 1;
  // Buttons, gaps and padding on both sides: 8 tools make 9 buttons, so 9 * 96 + 8 * 6 + 12 = 924
  // wide and 56 + 12 = 68 high. A change to the padding or spacing above must be repeated here.
  bar->SetAnchored({0.5f, 1}, {0, -8}, {count * kButtonW + (count - 1) * 6 + 12, kButtonH + 12});

  for (const std::string& name : controller.tools) {
    ToolLook look = LookOfTool(name);
    IconButton* b = AddButton(*bar, look.icon, look.title);
    // Replaces the title that AddButton used as the name, so the element is named after its tool
    // class.
    b->name = name;
    b->interactable = CanMake(name);  // tools still to come show greyed
    // The listener holds a handle and a copy of the name, as it can run long after this loop and
    // possibly after the controller is gone.
    engine::Handle<ToolControllerBehaviour> c = &controller;
    b->onClick.AddListener([c, name] {
      if (ToolControllerBehaviour* tc = c.Get()) tc->SetToolByName(name);
    });
    bar->toolButtons.push_back(b);
  }

  IconButton* block = AddButton(*bar, "Sprites/UI/Select", "Box");
  block->name = "BlockSelection";
  engine::Handle<ToolControllerBehaviour> c = &controller;
  block->onClick.AddListener([c] {
    if (ToolControllerBehaviour* tc = c.Get()) tc->BlockSelectionTool();
  });
  auto* cross = block->Add<engine::UiImage>();
  cross->name = "Blocked";
  if (auto t = engine::Texture::Load("Sprites/UI/Close"))
    cross->texture = {t->DeviceId(), t->width(), t->height()};
  cross->SetAnchored({1, 0}, {-2, 2}, {20, 20});
  cross->visible = false;
  bar->blockButton = block;
  bar->blockedIcon = cross;
  return bar;
}

engine::UiElement* BuildDragButtons(engine::UiCanvas& canvas, ToolControllerBehaviour& controller) {
  auto* panel = canvas.Add<DragButtonsPanel>();
  panel->name = "DragButtons";
  panel->controller = &controller;
  auto& col = panel->SetLayout<engine::UiVerticalLayout>();
  col.Padding(6);
  col.spacing = 6;
  col.controlChildSize = false;
  // Sized for exactly three buttons: 96 + 12 = 108 wide and 3 * 56 + 2 * 6 + 12 = 192 high. A
  // fourth button needs both the 3 and the 2 raised.
  panel->SetAnchored({1, 0.5f}, {-8, 0}, {kButtonW + 12, 3 * kButtonH + 2 * 6 + 12});

  // Held buttons: act on press, stop on release, so they answer a second finger while the first
  // one holds the object.
  const engine::Scene* scene = &controller.scene();
  // The helper borrows locals by reference, which is fine while this function runs; the listeners
  // outlive it, so they copy the function pointers and the scene pointer. The scene must therefore
  // outlast the panel.
  auto hold = [&](const char* icon, const char* title, void (*down)(const engine::Scene&),
                  void (*up)(const engine::Scene&)) {
    IconButton* b = AddButton(*panel, icon, title);
    b->tag.clear();  // these block the world like any panel
    b->onPointerDown.AddListener([down, scene](const engine::UiPointerEventData&) { down(*scene); });
    b->onPointerUp.AddListener([up, scene](const engine::UiPointerEventData&) { up(*scene); });
    panel->buttons.push_back(b);
  };
  hold("Sprites/UI/Undo", "Left", ButtonsController::RotateLeft, ButtonsController::DisableRotations);
  hold("Sprites/UI/Mirror", "Right", ButtonsController::RotateRight, ButtonsController::DisableRotations);
  hold("Sprites/UI/Activate", "Use", ButtonsController::ShootGun, ButtonsController::ShootGunCallback);
  // The panel's update shows it once the controller reports a hold in progress.
  panel->visible = false;
  return panel;
}

}  // namespace game
