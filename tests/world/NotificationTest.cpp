// Notifications: the limit rule, real-time lifetimes, starting hints and the backlog, the log
// mirror, and the slide of a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "support/TempFolder.h"
#include "world/Global.h"
#include "world/NotificationAnimationBehaviour.h"
#include "world/NotificationControllerBehaviour.h"

using namespace engine;
using namespace game;

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> Texts(const NotificationControllerBehaviour& c) {
  std::vector<std::string> out;
  for (auto* line : c.notificationObjects) out.push_back(line->text ? line->text->text : "?");
  return out;
}

struct Notifications : ::testing::Test {
  testing_support::TempFolder data;
  std::unique_ptr<Scene> scene;
  NotificationControllerBehaviour* controller = nullptr;

  Notifications() {
    Files::SetDataFolder(data.path());
    NotificationControllerBehaviour::backlog().clear();
  }
  ~Notifications() override { NotificationControllerBehaviour::backlog().clear(); }

  // A fresh play scene with a world object and a controller, run to its first frame.
  NotificationControllerBehaviour& StartScene(std::vector<std::string> hints = {}) {
    controller = nullptr;
    scene.reset();
    scene = std::make_unique<Scene>("Play");
    scene->MakeActive();
    scene->System<UiSystem>();
    scene->CreateObject("Global")->AddComponent<Global>();
    controller = scene->CreateObject("Notifications")->AddComponent<NotificationControllerBehaviour>();
    controller->startingHints = std::move(hints);
    scene->Tick(kFrame);
    return *controller;
  }
};

TEST_F(Notifications, TwentyInOneFrameLeaveSeventeen) {
  auto& c = StartScene();
  for (int i = 1; i <= 20; ++i) NotificationControllerBehaviour::Show(*scene, "line " + std::to_string(i));
  EXPECT_EQ(c.notificationCount, 17);
  ASSERT_EQ(c.notificationObjects.size(), 17u);
  EXPECT_EQ(Texts(c).front(), "line 4");  // the three oldest went at once
  EXPECT_EQ(Texts(c).back(), "line 20");
  scene->RunFrames(2, kFrame);
  EXPECT_EQ(c.Area->children().size(), 17u);  // and are gone from the interface too

  // A controller that goes takes its lines with it.
  UiCanvas* canvas = scene->System<UiSystem>().FindCanvas("Notifications");
  ASSERT_NE(canvas, nullptr);
  scene->Destroy(&c.gameObject());
  scene->RunFrames(2, kFrame);
  canvas->Layout();
  EXPECT_TRUE(canvas->root().children().empty());
}

TEST_F(Notifications, LinesLiveThreeSecondsOfRealTimeEvenWhilePaused) {
  auto& c = StartScene();
  Global::main(*scene)->SetPaused(true);
  scene->RunFrames(120, kFrame);
  ASSERT_LT(scene->time().timeScale, 0.001f);
  NotificationControllerBehaviour::Show(*scene, "Paused");
  scene->RunSeconds(2.9, kFrame);
  EXPECT_EQ(c.notificationCount, 1);
  scene->RunSeconds(0.2, kFrame);
  EXPECT_EQ(c.notificationCount, 0);
  EXPECT_TRUE(c.notificationObjects.empty());

  // A line pushed out early is not removed twice when its own time is up.
  c.MaximumAllowedNotifications = 0;
  NotificationControllerBehaviour::Show(*scene, "a");
  NotificationControllerBehaviour::Show(*scene, "b");  // count 1 > 0 pushes "a" out
  scene->RunSeconds(1, kFrame);
  NotificationControllerBehaviour::Show(*scene, "c");  // pushes "b" out
  EXPECT_EQ(Texts(c), std::vector<std::string>{"c"});
  scene->RunSeconds(2.5, kFrame);  // "a" and "b" time out; "c" must survive them
  EXPECT_EQ(Texts(c), std::vector<std::string>{"c"});
  EXPECT_EQ(c.notificationCount, 1);
}

TEST_F(Notifications, HintsThenTheBacklogAtEveryLaterStart) {
  NotificationControllerBehaviour::PostToBacklog("saved while loading");  // no controller yet
  EXPECT_EQ(NotificationControllerBehaviour::backlog(), std::vector<std::string>{"saved while loading"});
  auto& first = StartScene({"hint"});
  EXPECT_EQ(Texts(first), (std::vector<std::string>{"hint", "saved while loading"}));

  // A text posted between scenes waits too; the next scene shows both backlog texts again.
  scene.reset();
  NotificationControllerBehaviour::PostToBacklog("during the change");
  auto& second = StartScene();
  EXPECT_EQ(Texts(second), (std::vector<std::string>{"saved while loading", "during the change"}));
  EXPECT_EQ(NotificationControllerBehaviour::backlog().size(), 2u);
}

TEST_F(Notifications, LogMirrorFollowsLogDebug) {
  auto& c = StartScene();
  Log::Warning("quiet");
  EXPECT_EQ(c.notificationCount, 0) << "logDebug absent means off";
  Preferences::Main().SetString("logDebug", "off");
  Log::Error("still quiet");
  EXPECT_EQ(c.notificationCount, 0);

  Preferences::Main().SetString("logDebug", "yes");
  Log::Warning("careful");
  Log::Error("broken");
  Log::Info("fyi");
  EXPECT_EQ(Texts(c),
            (std::vector<std::string>{"<color=\"yellow\">careful</color>", "<color=\"orange\">broken</color>",
                                      "<color=\"blue\">fyi</color>"}));

  scene.reset();  // a dead controller no longer listens
  Log::Warning("after the scene");
  EXPECT_TRUE(NotificationControllerBehaviour::backlog().empty());
}

TEST_F(Notifications, ALineSlidesByItsTextWidthPlusAHundred) {
  auto& c = StartScene();
  NotificationControllerBehaviour::Show(*scene, "Slow motion enabled");
  NotificationAnimationBehaviour* line = c.notificationObjects.at(0);
  line->OffsetCurve = Curve::Linear(0, 0, 1, 1);
  float width = line->TextWidth();
  EXPECT_GT(width, 50);
  scene->RunSeconds(1.5, kFrame);  // half of the 3 s lifetime
  EXPECT_NEAR(line->timer, 1.5f, 0.02f);
  EXPECT_NEAR(line->body->position.x, 0.5f * (width + 100), 0.02f * (width + 100));
}

// In a lane narrower than the text (a phone's window), the line wraps inside the lane and grows
// taller instead of being cut at the lane's edge; a short one stays a single pill of its width.
TEST_F(Notifications, ALineWiderThanItsLaneWrapsInsideIt) {
  auto& c = StartScene();
  const std::string long_text =
      "Drag empty space to look around; scroll or pinch to zoom, and a good deal more than that";
  NotificationControllerBehaviour::Show(*scene, long_text);
  NotificationControllerBehaviour::Show(*scene, "Paused");
  scene->RunSeconds(0.5, kFrame);
  NotificationAnimationBehaviour* wide = c.notificationObjects.at(0);
  NotificationAnimationBehaviour* small = c.notificationObjects.at(1);
  const float lane = wide->rect().w;
  ASSERT_GT(lane, 100);
  // Narrow the lane to well under the long text's width.
  c.Area->size.x -= lane - 260;
  scene->RunSeconds(0.2, kFrame);
  ASSERT_NEAR(wide->rect().w, 260, 1);
  ASSERT_GT(wide->TextWidth(), 260);
  EXPECT_LE(wide->body->size.x, 260.5f);
  EXPECT_GT(wide->body->size.y, 50) << "two lines or more";
  EXPECT_TRUE(wide->text->wrap);
  EXPECT_NEAR(small->body->size.y, 34, 0.01f);
  EXPECT_FALSE(small->text->wrap);
  EXPECT_LT(small->body->size.x, 150);
}

}  // namespace
