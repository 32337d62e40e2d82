/*
 * Switches between the pages of a menu and checks what shows. Pages are child objects found by
 * name; the current one has scale 1 and the others scale 0, so they stay active. A view bound to a
 * page follows it through its visible flag. The data folder is temporary because adding a
 * controller also writes a preference.
 */
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/ui/UiElement.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "world/MenuController.h"

using namespace engine;
using namespace game;
using testing_support::LogCapture;

namespace {

struct Pages : ::testing::Test {
  testing_support::TempFolder data;
  Scene scene;
  GameObject* menu = nullptr;
  MenuController* pages = nullptr;
  UiElement mainView, settingsView;
  void SetUp() override {
    Files::SetDataFolder(data.path());
    menu = scene.CreateObject("Menu");
    // The pages exist before the controller is added, and Main comes first because the first page
    // is the one shown at the start. Loading never gets a view, so switching must cope with a page
    // that has none.
    for (const char* name : {"Main", "Settings", "Loading"}) scene.CreateObject(name, menu);
    pages = menu->AddComponent<MenuController>();
    pages->BindView("Main", &mainView);
    pages->BindView("Settings", &settingsView);
  }
  void TearDown() override { Files::SetDataFolder(Files::DefaultDataFolder()); }
  // The name must belong to an existing page, since the result of FindChild is used unchecked.
  float ScaleOf(const char* page) { return menu->FindChild(page)->transform().localScale().x; }
};

TEST_F(Pages, FirstPageShowsAndSetPageScalesTheOthersAwayWithoutDeactivating) {
  EXPECT_EQ(pages->currentPage(), "Main");
  EXPECT_TRUE(mainView.visible);
  EXPECT_FALSE(settingsView.visible);

  MenuController::SetPage(scene, "Settings");
  EXPECT_EQ(pages->currentPage(), "Settings");
  EXPECT_EQ(pages->CurrentPage(), menu->FindChild("Settings"));
  EXPECT_EQ(ScaleOf("Settings"), 1);
  EXPECT_EQ(ScaleOf("Main"), 0);
  EXPECT_EQ(ScaleOf("Loading"), 0);
  EXPECT_TRUE(menu->FindChild("Main")->activeSelf());  // hidden pages keep running
  EXPECT_TRUE(settingsView.visible);
  EXPECT_FALSE(mainView.visible);
}

TEST_F(Pages, AnUnknownPageWarnsAndKeepsTheCurrentOne) {
  pages->SetPage("Settings");
  LogCapture log;
  pages->SetPage("settings");  // names match exactly
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't load page : settings"));
  EXPECT_EQ(pages->currentPage(), "Settings");
  EXPECT_EQ(ScaleOf("Settings"), 1);
  EXPECT_TRUE(settingsView.visible);
}

TEST_F(Pages, WithoutAControllerSetPageDoesNothing) {
  // The fixture's scene does have a controller, so this also shows that the lookup stays within
  // the scene it is given.
  Scene other;
  LogCapture log;
  MenuController::SetPage(other, "Main");
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Can't load page"));
}

TEST_F(Pages, CameraMoveSpeedIsWrittenOnceWhenMissing) {
  // SetUp has already added a controller, which stored 5. The fallback of -1 tells a stored value
  // from a missing one.
  EXPECT_EQ(Preferences::Main().GetFloat("camMoveSpeed", -1), 5);
  Preferences::Main().SetFloat("camMoveSpeed", 9);
  scene.CreateObject("Another menu")->AddComponent<MenuController>();
  EXPECT_EQ(Preferences::Main().GetFloat("camMoveSpeed", -1), 9);
}

}  // namespace
