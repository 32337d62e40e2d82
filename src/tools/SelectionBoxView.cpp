/*
 * Draws the drag rectangle with a width label and a height label. The builder makes the panel and
 * its labels once, hidden. From then on the panel's update pulls the controller's box, hides
 * itself when there is no controller or shown box, and otherwise rewrites its place, size and
 * texts.
 */
#include "tools/SelectionBoxView.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"
#include "tools/ToolControllerBehaviour.h"

namespace game {

// The sign is dropped because a drag to the left or down gives negative extents: -1.257 becomes
// 125.7, rounds to 126 and returns 1.26.
float Snap(float v) { return std::nearbyint(std::fabs(v) * 100) / 100; }

std::string SizeText(float metres) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%gm", static_cast<double>(Snap(metres)));
  return buf;
}

namespace {

class SelectionBoxPanel : public engine::UiPanel {
 public:
  engine::Handle<ToolControllerBehaviour> controller;
  engine::UiText* width = nullptr;
  engine::UiText* height = nullptr;

  void Update(float) override {
    ToolControllerBehaviour* c = controller.Get();
    engine::UiCanvas* cv = canvas();
    visible = c && cv && c->box().shown;
    if (!visible) return;
    const auto& box = c->box();
    // The box is kept in screen pixels from the bottom left; the canvas counts down from the top.
    float s = cv->scale();
    // With scale 2, a 1080-pixel-high screen and a top-left of (200, 900), the rect starts at
    // (100, 90) in canvas units.
    SetRect({box.topLeft.x / s, (cv->screenSize().y - box.topLeft.y) / s}, box.sizePixels / s);
    width->text = SizeText(box.sizeMetres.x);
    height->text = SizeText(box.sizeMetres.y);
  }
};

}  // namespace

engine::UiElement* BuildSelectionBox(engine::UiCanvas& canvas, ToolControllerBehaviour& controller) {
  auto* box = canvas.Add<SelectionBoxPanel>();
  box->name = "SelectionBox";
  box->controller = &controller;
  box->raycastTarget = false;  // the finger that draws it is on the world
  box->colour = canvas.theme.selection;
  box->cornerRadius = 0;
  box->width = box->Add<engine::UiText>();
  box->width->name = "Width";
  box->width->SetAnchored({0.5f, 0}, {0, -24}, {120, 22});
  box->width->align = engine::TextAlign::Center;
  box->height = box->Add<engine::UiText>();
  box->height->name = "Height";
  box->height->SetAnchored({1, 0.5f}, {72, 0}, {68, 22});
  box->height->align = engine::TextAlign::Left;
  box->visible = false;
  return box;
}

}  // namespace game
