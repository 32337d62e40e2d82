/*
 * Checks the way from the title menu into the game, and the scenario commands that change map and
 * page in a play scene. The fixture gives each test a fresh data folder and clears the static map
 * choice and scene request, which would otherwise leak between tests. Scripts go through Run,
 * which returns the scenario's exit code and can hand back its error text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "MenuScene.h"
#include "PlayScene.h"
#include "menus/Map.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/MapSelectionMenuBehaviour.h"
#include "menus/MapViewBehaviour.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TempFolder.h"
#include "world/Global.h"
#include "world/MenuController.h"

using namespace engine;

namespace {

struct MenuToGame : ::testing::Test {
  testing_support::TempFolder data;
  void SetUp() override {
    Files::SetDataFolder(data.path());
    game::MapLoaderBehaviour::CurrentMap = nullptr;
    // The result is ignored: the call is made to drop a request left by an earlier test.
    SceneLoader::Take();
  }
  void TearDown() override {
    game::MapLoaderBehaviour::CurrentMap = nullptr;
    SceneLoader::Take();
    // The fixture's temporary folder is destroyed only after TearDown, so Files stops pointing at
    // it first.
    Files::SetDataFolder(Files::DefaultDataFolder());
  }
  int Run(Scene& scene, const std::string& script, std::string* errors = nullptr) {
    std::ostringstream out, err;
    Scenario scenario(scene, out, err);
    int code = scenario.Run(script);
    // Replaces the string's old content, so each check sees only the errors of the latest run.
    if (errors) *errors = err.str();
    return code;
  }
};

TEST_F(MenuToGame, ADoubleTapOnSnowInTheTitleStartsTheGameOnSnow) {
  {
    // The inner block destroys the menu scene before the play scene is built; the chosen map
    // crosses over in static state.
    Scene menu("Menu");
    menu.MakeActive();
    sandbox::BuildMenuScene(menu);
    menu.Tick(1.0 / 60);
    auto* list = game::MapSelectionMenuBehaviour::main(menu);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->views().size(), game::Map::All().size());
    // Through the interface, as a finger does: two presses of the Snow card in one frame's time.
    ASSERT_EQ(Run(menu, "press Snow\npress Snow\nexpect ui Percent visible true\n"), Scenario::kOk);
    EXPECT_EQ(game::MenuController::main(menu)->currentPage(), "Loading");
    // The menu only requests the next scene; the test takes the request and builds that scene
    // itself below.
    EXPECT_EQ(SceneLoader::Take(), "Game");
  }
  Scene play("Game");
  play.MakeActive();
  sandbox::BuildSceneNamed(play, "Game");
  play.Tick(1.0 / 60);
  EXPECT_NE(play.Find("Map/Snow"), nullptr);
  EXPECT_FALSE(play.Find("Floor")->activeSelf());  // the default scenery made way
  EXPECT_NEAR(play.System<PhysicsWorld>().gravity().y, -9.81f, 1e-4);
}

TEST_F(MenuToGame, MapAndPageCommandsDriveThePlayScene) {
  Scene play("Game");
  play.MakeActive();
  sandbox::BuildPlayScene(play);
  std::string errors;
  ASSERT_EQ(Run(play, "map Void\nstep frames 2\npage Settings\nstep frames 1\n", &errors), Scenario::kOk) << errors;
  EXPECT_NE(play.Find("Map/Void"), nullptr);
  // Void has no gravity, which shows that the map's settings were applied and not just its
  // objects.
  EXPECT_NEAR(play.System<PhysicsWorld>().gravity().y, 0, 1e-6);
  game::Global* g = game::Global::main(play);
  // Nothing opened the pause menu explicitly; the page command brought it up.
  EXPECT_TRUE(g->pausedMenu);
  EXPECT_EQ(game::MenuController::main(play)->currentPage(), "Settings");

  EXPECT_EQ(Run(play, "map Atlantis\n", &errors), Scenario::kScriptError);
  EXPECT_NE(errors.find("no map 'Atlantis'"), std::string::npos) << errors;
  EXPECT_EQ(Run(play, "page Shop\n", &errors), Scenario::kScriptError);
  EXPECT_NE(errors.find("no page 'Shop'"), std::string::npos) << errors;
  // The failed page command must leave the earlier page in place.
  EXPECT_EQ(game::MenuController::main(play)->currentPage(), "Settings");
}

}  // namespace
