#include "ToolFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tools/SelectionBoxView.h"
#include "tools/ToolBar.h"

using namespace engine;
using namespace game;
using namespace tools_test;

namespace {
// Surface pixels (top left origin) to input pixels (bottom left origin).
Vec2 ToInput(const UiCanvas& c, Vec2 surface) { return {surface.x, c.screenSize().y - surface.y}; }
}  // namespace

TEST_F(ToolScene, ToolBarChoosesToolsHighlightsTheChosenOneAndNeverBlocksTheWorld) {
  UiSystem& ui = scene.System<UiSystem>();
  UiCanvas& hud = ui.AddCanvas("HUD");
  UiElement* bar = BuildToolBar(hud, *controller);
  Frames(1);  // lays the tree out
  ASSERT_EQ(bar->children().size(), controller->tools.size() + 1);

  auto* probeButton = dynamic_cast<UiButton*>(bar->FindChild("ProbeTool"));
  auto* dragButton = dynamic_cast<UiButton*>(bar->FindChild("DragTool"));
  ASSERT_TRUE(probeButton && dragButton);
  EXPECT_FALSE(bar->FindChild("LightningTool")->interactable);  // not made yet: greyed
  EXPECT_TRUE(dragButton->icon.valid());
  EXPECT_EQ(dragButton->normalColour, hud.theme.accent);
  EXPECT_EQ(probeButton->normalColour, std::nullopt);

  // A finger on a tool button presses it and is not over the interface for the world.
  Vec2 at = probeButton->rect().center() * hud.scale();
  input.FingerDown(0, ToInput(hud, at));
  Frames(1);
  EXPECT_FALSE(UILock(scene));
  hud.Pointer({0, PointerPhase::Down, at, 0, true});
  hud.Pointer({0, PointerPhase::Up, at, 0, true});
  Lift();
  Frames(1);
  EXPECT_EQ(controller->CurrentToolIndex(), 1);
  EXPECT_EQ(probeButton->normalColour, hud.theme.accent);
  EXPECT_EQ(dragButton->normalColour, std::nullopt);

  // The box-selection switch, with its mark while selection is blocked.
  UiElement* block = bar->FindChild("BlockSelection");
  Vec2 b = block->rect().center() * hud.scale();
  hud.Pointer({0, PointerPhase::Down, b, 0, true});
  hud.Pointer({0, PointerPhase::Up, b, 0, true});
  Frames(1);
  EXPECT_TRUE(controller->blockSelection);
  EXPECT_TRUE(block->FindChild("Blocked")->visible);
}

TEST_F(ToolScene, DragButtonsShowDuringAHoldAndActWhileHeld) {
  Crate("A", {0, 0});
  UiCanvas& hud = scene.System<UiSystem>().AddCanvas("HUD");
  UiElement* panel = BuildDragButtons(hud, *controller);
  Frames(1);
  EXPECT_FALSE(panel->visible);
  Press({0, 0});
  Frames(15);
  EXPECT_TRUE(panel->visible);

  struct Case {
    const char* button;
    bool DragTool::*flag;
  } cases[] = {
      {"Left", &DragTool::rotateLeft}, {"Right", &DragTool::rotateRight}, {"Use", &DragTool::isPointerDown}};
  for (const Case& c : cases) {
    Vec2 at = panel->FindChild(c.button)->rect().center() * hud.scale();
    hud.Pointer({1, PointerPhase::Down, at, 0, true});
    EXPECT_TRUE(Drag()->*c.flag) << c.button;
    hud.Pointer({1, PointerPhase::Up, at, 0, true});
    EXPECT_FALSE(Drag()->*c.flag) << c.button;
  }
  Lift();
  Frames(2);  // the interface reads the controller before the frame's tools run
  EXPECT_FALSE(panel->visible);
}

TEST(SelectionBoxText, RoundsToTheHundredthAndShowsMagnitudes) {
  struct Case {
    float metres;
    const char* text;
  } cases[] = {{1.5f, "1.5m"}, {0.25f, "0.25m"},  {0.125f * Global::MetricMultiplier, "0.1m"},
               {-2.0f, "2m"},  {0.125f, "0.12m"}, {0.135f, "0.14m"},
               {0, "0m"}};
  for (const Case& c : cases) EXPECT_EQ(SizeText(c.metres), c.text) << c.metres;
}

TEST_F(ToolScene, SelectionBoxFollowsTheDraggedOutRectangle) {
  UiCanvas& hud = scene.System<UiSystem>().AddCanvas("HUD");
  hud.SetScreenSize({1280, 720});
  UiElement* box = BuildSelectionBox(hud, *controller);
  Press({-1, 1});
  Frames(30);
  Move({1, -1});  // leftwards-up start, rightwards-down end: the corner is the start
  Frames(3);      // the pointer moves in a physics step, the box is read by the next frame
  hud.Layout();
  ASSERT_TRUE(box->visible);
  float s = hud.scale();
  Vec2 start = WorldToScreen(scene, {-1, 1});
  EXPECT_NEAR(box->rect().x, start.x / s, 0.5);
  EXPECT_NEAR(box->rect().y, (720 - start.y) / s, 0.5);
  EXPECT_NEAR(box->rect().w, 2 * 72 / s, 0.5);
  EXPECT_NEAR(box->rect().h, 2 * 72 / s, 0.5);
  EXPECT_EQ(dynamic_cast<UiText*>(box->FindChild("Width"))->text, SizeText(2 * Global::MetricMultiplier));
  Lift();
  Frames(2);
  EXPECT_FALSE(box->visible);
}
