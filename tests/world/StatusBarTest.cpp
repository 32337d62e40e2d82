// The status bar's toggles and displays against the world's state.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"
#include "world/FramerateViewBehaviour.h"
#include "world/Global.h"
#include "world/LimbStatusToggle.h"
#include "world/SlowmotionToggle.h"
#include "world/StatusController.h"
#include "world/TimeScaleViewBehaviour.h"
#include "world/TimeToggle.h"

using namespace engine;
using namespace game;

TEST(StatusBar, TimeScaleReadsAsRoundedPercent) {
  // Both 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties. Expecting 12 and 38
  // pins rounding to the even neighbour rather than always upward.
  struct Case {
    float scale;
    const char* shown;
  } cases[] = {{1, "100%"}, {0.2f, "20%"}, {0, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.8584f, "86%"}};
  for (auto& c : cases) EXPECT_EQ(TimeScaleViewBehaviour::Format(c.scale), c.shown) << c.scale;
}

TEST(StatusBar, TogglesLightWithTheWorldState) {
  Scene scene;
  Global* g = scene.CreateObject("Global")->AddComponent<Global>();
  GameObject* bar = scene.CreateObject("Status bar");
  UiElement pause, slow, limbs, limbView;
  bar->AddComponent<TimeToggle>()->image = &pause;
  bar->AddComponent<SlowmotionToggle>()->image = &slow;
  bar->AddComponent<LimbStatusToggle>()->image = &limbs;
  auto* status = bar->AddComponent<StatusController>();
  status->limbStatusView = &limbView;
  // The views are read only after a tick, here and after each later change, because the bar's
  // behaviours copy the world's state into them frame by frame.
  scene.Tick(1 / 60.0);
  EXPECT_FALSE(pause.visible || slow.visible || limbs.visible || limbView.visible);

  g->TogglePaused();
  g->ToggleSlowmotion();
  g->ToggleLimbStatus();
  scene.Tick(1 / 60.0);
  EXPECT_TRUE(pause.visible && slow.visible && limbs.visible && limbView.visible);
  // Slow motion is deliberately left on, which shows that each light follows its own switch and
  // not a shared one.
  g->TogglePaused();
  g->ToggleLimbStatus();
  scene.Tick(1 / 60.0);
  EXPECT_FALSE(pause.visible);
  EXPECT_TRUE(slow.visible);
  EXPECT_FALSE(limbs.visible || limbView.visible);

  int flips = 0;
  // The uneven weights tell the two events apart: one "on" and one "off" give 1 - 10 = -9, while
  // two of the same kind would give 2 or -20.
  status->FlipChanged.Subscribe([&](StatusController&, bool on) { flips += on ? 1 : -10; });
  status->RotateObject();
  EXPECT_TRUE(status->flipObject);
  EXPECT_EQ(status->objectIconTurn, 180);
  status->RotateObject();
  EXPECT_EQ(status->objectIconTurn, 0);
  EXPECT_EQ(flips, -9);
}

TEST(StatusBar, TimeScaleViewShowsOnlyOffNormalSpeed) {
  Scene scene;  // no world object: nothing eases the scale under the test
  GameObject* bar = scene.CreateObject("Status bar");
  UiElement view;
  UiText label;
  bar->AddComponent<TimeScaleViewBehaviour>()->text = &label;
  bar->AddComponent<StatusController>()->timeScaleView = &view;
  struct Case {
    float scale;
    // The cases bracket the tolerance around normal speed: 0.015 off still hides the view, 0.03
    // off shows it. The last case must stay 0, because the label check after the loop reads what
    // it left behind.
    bool shown;
  } cases[] = {{1, false}, {0.985f, false}, {1.015f, false}, {0.97f, true}, {0.2f, true}, {0, true}};
  for (auto& c : cases) {
    scene.time().timeScale = c.scale;
    scene.Tick(1 / 60.0);
    EXPECT_EQ(view.visible, c.shown) << c.scale;
  }
  EXPECT_EQ(label.text, "0%");
}

// The frame counter counts the frames drawn in each second of real time, in slow motion too,
// and shows only while the player has turned it on.
TEST(StatusBar, FrameCounterShowsFramesOfTheLastSecondWhileTurnedOn) {
  Scene scene;
  GameObject* bar = scene.CreateObject("Status bar");
  UiElement chip;
  UiText label;
  auto* fps = bar->AddComponent<FramerateViewBehaviour>();
  fps->Text = &label;
  fps->Root = &chip;
  // The switch is static and so outlives this test's objects; it is set explicitly at the start
  // and turned off again at the end.
  FramerateViewBehaviour::SetOn(false);
  scene.time().timeScale = 0.2f;
  // This is 1.5 s of real time, so one full second of 50 frames has closed. At scale 0.2 only 0.3
  // s of game time has passed, so a counter on scaled time would have nothing yet. Counting goes
  // on while the chip is hidden.
  for (int i = 0; i < 75; ++i) scene.Tick(1 / 50.0);
  EXPECT_FALSE(chip.visible);
  EXPECT_EQ(fps->framesRenderedLastSecond, 50);
  FramerateViewBehaviour::SetOn(true);
  // Two seconds are enough for a whole second made up only of 30 fps frames to close, despite the
  // half second left over from the faster run.
  for (int i = 0; i < 60; ++i) scene.Tick(1 / 30.0);
  EXPECT_TRUE(chip.visible);
  EXPECT_EQ(label.text, "30 fps");
  FramerateViewBehaviour::SetOn(false);
  scene.Tick(1 / 30.0);
  EXPECT_FALSE(chip.visible);
}
