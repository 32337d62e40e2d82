/*
 * Checks the interface system as a scene runs it: which canvas gets a pointer, what happens when a
 * canvas is removed from inside a click, and which clock drives scrolling. Both tests fetch the
 * system from the scene, so running frames updates it, and they send touch events straight to it.
 */
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

UiCanvas& Canvas(UiSystem& ui, const char* name, int order) {
  UiCanvas& c = ui.AddCanvas(name, order);
  // Keeps canvas units equal to screen pixels, so the positions sent below can be read off the
  // rectangles.
  c.scaleMode = UiScaleMode::ConstantPixelSize;
  return c;
}

TEST(UiSystemTest, PointersStayWithTheCanvasTheyPressedAndCanvasesGoSafely) {
  Scene scene;
  UiSystem& ui = scene.System<UiSystem>();
  ui.SetScreenSize({1280, 720});
  UiCanvas& hud = Canvas(ui, "Hud", 0);
  UiCanvas& dialogs = Canvas(ui, "Dialogs", 5);
  auto* hudButton = hud.Add<UiButton>("Menu");
  hudButton->SetRect({0, 0}, {200, 100});
  auto* ok = dialogs.Add<UiButton>("OK");
  ok->SetRect({100, 50}, {200, 100});
  int hudClicks = 0, okClicks = 0;
  hudButton->onClick.AddListener([&] { ++hudClicks; });
  ok->onClick.AddListener([&] {
    ++okClicks;
    // The canvas goes while its own button is still reporting the click, so the system must not
    // touch freed elements afterwards.
    ui.RemoveCanvas(&dialogs);  // the dialog closes itself from its own button
  });
  scene.RunFrames(1);

  auto send = [&](PointerPhase ph, Vec2 p) { ui.Pointer({3, ph, p, 0, true}); };
  // The buttons overlap from (100, 50) to (200, 100): (50, 50) hits the HUD alone, (150, 80) lies
  // in both.
  send(PointerPhase::Down, {50, 50});   // only the HUD is here
  send(PointerPhase::Move, {150, 80});  // now over the dialog too, but the press belongs to the HUD
  EXPECT_TRUE(hudButton->pressed());
  EXPECT_FALSE(ok->hovered());
  send(PointerPhase::Up, {150, 80});
  EXPECT_EQ(hudClicks, 1);  // still over the HUD button, underneath
  EXPECT_EQ(okClicks, 0);

  send(PointerPhase::Down, {150, 80});  // the dialog is on top
  send(PointerPhase::Up, {150, 80});
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(hudClicks, 1);
  // The lookup forgets the canvas at once, before another frame has run.
  EXPECT_EQ(ui.FindCanvas("Dialogs"), nullptr);
  scene.RunFrames(1);
  EXPECT_EQ(ui.canvases().size(), 1u);
  EXPECT_EQ(ui.Raycast({150, 80}).element, hudButton);
}

TEST(UiSystemTest, RunsOnUnscaledTimeWhileTheGameIsPaused) {
  Scene scene;
  scene.time().timeScale = 0;
  UiSystem& ui = scene.System<UiSystem>();
  ui.SetScreenSize({800, 600});
  auto* view = Canvas(ui, "Menu", 0).Add<UiScrollView>();
  view->SetRect({0, 0}, {300, 300});
  view->content().size = {0, 3000};
  scene.RunFrames(1);
  ui.Pointer({0, PointerPhase::Down, {100, 280}, 0, true});
  for (int i = 1; i <= 5; ++i) {
    // The finger climbs 50 a frame, from 280 to 30, and each frame gives the view time to measure
    // its speed.
    ui.Pointer({0, PointerPhase::Move, {100, 280 - 50.0f * float(i)}, 0, true});
    scene.RunFrames(1);
  }
  ui.Pointer({0, PointerPhase::Up, {100, 30}, 0, true});
  float released = view->scrollOffset().y;
  // Only unscaled time can move the view here, since scaled time stands still.
  scene.RunFrames(20);
  EXPECT_GT(view->scrollOffset().y, released + 20);  // still gliding with the world stopped
}

}  // namespace
