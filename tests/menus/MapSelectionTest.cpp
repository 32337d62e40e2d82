/*
 * Plays the map menu by tapping its views and watching three results: the chosen map, the
 * requested scene and the current menu page. The choice and the scene request are static, so they
 * outlive a scene and the fixture clears them before and after each test. Time matters here: a tap
 * chooses a map, and a second tap soon after it requests the game, so the tests move the clock
 * between taps in small steps. The last test checks the loading bar by itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "menus/LoadingBarBehaviour.h"
#include "menus/Map.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/MapSelectionMenuBehaviour.h"
#include "menus/MapViewBehaviour.h"
#include "menus/PlayButtonMapNameBehaviour.h"
#include "menus/SceneSwitchBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"
#include "world/MenuController.h"

using namespace engine;
using namespace game;

namespace {

std::shared_ptr<Map> NamedMap(const char* name) {
  auto m = std::make_shared<Map>();
  m->name = name;
  return m;
}

// A menu with two maps in its list, a loading page and the scene switch.
struct MapList : ::testing::Test {
  Scene scene;
  UiElement list;
  MapSelectionMenuBehaviour* maps = nullptr;
  SceneSwitchBehaviour* switcher = nullptr;
  // Also called by hand in the middle of a test to rebuild the menu, so it resets the static state
  // itself and does not count on a fresh process.
  void SetUp() override {
    MapLoaderBehaviour::CurrentMap = nullptr;
    SceneLoader::Take();
    GameObject* menu = scene.CreateObject("Menu");
    scene.CreateObject("Main", menu);
    scene.CreateObject("Loading", menu)->AddComponent<LoadingBarBehaviour>();
    menu->AddComponent<MenuController>();
    switcher = menu->AddComponent<SceneSwitchBehaviour>();
    GameObject* listObj = scene.CreateObject("List", menu);
    // The list stays inactive while its fields are filled, so the component wakes with its two
    // maps and its list element already in place. Automatic population is off to keep the list at
    // exactly these two.
    listObj->SetActive(false);
    maps = listObj->AddComponent<MapSelectionMenuBehaviour>();
    maps->AutoPopulateMapList = false;
    maps->Maps = {NamedMap("Flat"), NamedMap("Snow")};
    maps->list = &list;
    listObj->SetActive(true);
    scene.Tick(1.0 / 60);
  }
  void TearDown() override {
    MapLoaderBehaviour::CurrentMap = nullptr;
    SceneLoader::Take();
  }
  MapViewBehaviour* View(size_t i) { return maps->views()[i].Get(); }
  // Steps of one millisecond put a tap close to the wanted moment; 0.17 s becomes 170 ticks.
  // Adding 0.5 before the cast keeps a product just under a whole number from losing a tick.
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 1000 + 0.5); ++i) scene.Tick(0.001);
  }
};

TEST_F(MapList, OneViewPerMapInOrderWithItsNameAndButton) {
  ASSERT_EQ(maps->views().size(), 2u);
  EXPECT_EQ(View(0)->label->text, "Flat");
  EXPECT_EQ(View(1)->label->text, "Snow");
  EXPECT_EQ(View(1)->mapButton->name, "Snow");
}

TEST_F(MapList, ASecondTapStartsTheGameOnlyInsideTheWindow) {
  struct Case {
    double gap;
    bool starts;
  };
  // The cases bracket the edge of the window: a gap of 0.17 s still starts the game and 0.18 s
  // does not.
  for (Case c : {Case{0.1, true}, Case{0.17, true}, Case{0.18, false}, Case{0.3, false}}) {
    SCOPED_TRACE(c.gap);
    // Each case needs a menu that has seen no tap. The old one is destroyed and a frame is run
    // before SetUp creates another object named Menu in the same scene.
    TearDown();
    scene.Destroy(scene.Find("Menu"));
    scene.Tick(1.0 / 60);
    SetUp();
    View(1)->Select();
    EXPECT_FALSE(SceneLoader::pending()) << "a single tap only chooses";
    Wait(c.gap);
    View(1)->Select();
    EXPECT_EQ(SceneLoader::pending(), c.starts);
    // Checked for the late taps too: missing the window loses the start, not the choice.
    EXPECT_EQ(MapLoaderBehaviour::CurrentMap->name, "Snow");
    if (c.starts) {
      EXPECT_EQ(MenuController::main(scene)->currentPage(), "Loading");
    }
  }
}

TEST_F(MapList, ASecondTapOnAnotherMapStartsThatMap) {
  // The time of the last tap has to be shared between views: Snow has had no tap before, yet its
  // first one, 50 ms after the tap on Flat, starts it.
  View(0)->Select();
  Wait(0.05);
  View(1)->Select();
  EXPECT_TRUE(SceneLoader::pending());
  EXPECT_EQ(MapLoaderBehaviour::CurrentMap->name, "Snow");
}

TEST_F(MapList, AThirdQuickTapDoesNotStartASecondSwitchFromThatView) {
  View(0)->Select();
  Wait(0.05);
  View(0)->Select();
  // Take returns the requested scene and clears the request, so the pending check below speaks for
  // the third tap alone. That tap also comes 50 ms after the one before it, well inside the
  // window.
  ASSERT_EQ(SceneLoader::Take(), "Game");
  Wait(0.05);
  View(0)->Select();
  EXPECT_FALSE(SceneLoader::pending());
}

TEST_F(MapList, TheMarkerFollowsTheChosenMap) {
  UiElement flatMarker, snowMarker;
  View(0)->selected = &flatMarker;
  View(1)->selected = &snowMarker;
  View(0)->Select();
  EXPECT_TRUE(flatMarker.visible);
  EXPECT_FALSE(snowMarker.visible);
  // Half a second is outside the double tap window, so the next tap is a plain change of choice.
  Wait(0.5);
  View(1)->Select();
  EXPECT_FALSE(flatMarker.visible);
  EXPECT_TRUE(snowMarker.visible);
}

TEST_F(MapList, ThePlayButtonWaitsForAChoiceThatOutlivesTheMenu) {
  UiButton button;
  UiText label;
  auto* play = scene.CreateObject("Play")->AddComponent<PlayButtonMapNameBehaviour>();
  play->button = &button;
  play->label = &label;
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(label.colour, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  View(1)->Select();
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(label.colour, (Color{1, 1, 1, 1}));

  // Back in a new menu, the earlier choice holds: the button is ready at its first frame.
  Scene again;
  // This behaviour gets a button but no label, so it has to work with the label unset.
  UiButton button2;
  auto* play2 = again.CreateObject("Play")->AddComponent<PlayButtonMapNameBehaviour>();
  play2->button = &button2;
  again.Tick(1.0 / 60);
  EXPECT_TRUE(button2.interactable);
}

TEST(LoadingBar, ShowsTheProgressRoundedUpAndScalesTheBar) {
  Scene scene;
  UiElement bar;
  bar.size = {400, 20};
  UiText text;
  auto* loading = scene.CreateObject("Loading")->AddComponent<LoadingBarBehaviour>();
  loading->bar = &bar;
  loading->text = &text;
  struct Case {
    float progress;
    const char* text;
    float width;
  };
  // The first case shrinks the bar to 0 and the later ones still reach 200 and 400, so the full
  // width must be remembered, not read back from the bar. Progress 0.001 is 0.1 percent, shown as
  // 1%, while the width stays exact at 0.4.
  for (Case c : {Case{0, "0%", 0}, Case{0.001f, "1%", 0.4f}, Case{0.5f, "50%", 200}, Case{1, "100%", 400}}) {
    loading->SetProgress(c.progress);
    EXPECT_EQ(text.text, c.text);
    EXPECT_FLOAT_EQ(bar.size.x, c.width);
  }
}

}  // namespace
