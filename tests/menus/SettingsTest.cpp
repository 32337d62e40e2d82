/*
 * Checks the way of a setting from a control to the preferences file and on to the system that
 * uses it. Radio groups and sliders write words and numbers under a key;
 * VideoSettingsInitBehaviour::Sync reads them and passes them to the display, the physics world,
 * the bloom and the rigid bodies, and the mixer turns a volume into decibels. The preferences
 * belong to the current data folder, so the fixture gives each test an empty one. Display requests
 * are static and carry over from one scene to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menus/GameSettingsInitBehaviour.h"
#include "menus/RadioButtonBehaviour.h"
#include "menus/RadioUserPreferenceControllerBehaviour.h"
#include "menus/SliderUserPreferenceBehaviour.h"
#include "menus/VideoSettingsInitBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/PhysicalProperties.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "support/TempFolder.h"
#include "world/Global.h"
#include "world/MixerControllerBehaviour.h"

using namespace engine;
using namespace game;

namespace {

// Moving the data folder is what isolates the tests: Preferences::Main follows the folder, so
// nothing stored by one test is seen by another.
struct Settings : ::testing::Test {
  testing_support::TempFolder data;
  void SetUp() override { Files::SetDataFolder(data.path()); }
  void TearDown() override { Files::SetDataFolder(Files::DefaultDataFolder()); }
  Preferences& prefs() { return Preferences::Main(); }
  // A scene starting with the stored settings: Sync runs before its first frame.
  void Start(Scene& scene, VideoSettingsInitBehaviour** out = nullptr) {
    auto* video = scene.CreateObject("Settings")->AddComponent<VideoSettingsInitBehaviour>();
    scene.Tick(1.0 / 60);
    if (out) *out = video;
  }
};

TEST_F(Settings, WithNothingStoredSyncAppliesTheDefaults) {
  Scene scene;
  VideoSettingsInitBehaviour* video = nullptr;
  Start(scene, &video);
  const DisplaySettings& d = Display::Requested();
  EXPECT_EQ(d.samples, 4);
  EXPECT_FALSE(d.vsync);
  EXPECT_EQ(d.mode, FullScreenMode::FullScreenWindow);
  // The default resolution is the native one, so the expected size is asked from Display and the
  // test holds on any screen.
  EXPECT_EQ(d.width, Display::Native().width);
  EXPECT_EQ(d.height, Display::Native().height);
  EXPECT_EQ(d.refreshRate, 60);
  EXPECT_EQ(scene.System<PhysicsWorld>().velocityIterations, 16);
  EXPECT_EQ(scene.System<PhysicsWorld>().positionIterations, 16);
  EXPECT_EQ(video->bloom, "fancy");
  EXPECT_TRUE(scene.System<RenderSystem>().bloom().enabled);
  EXPECT_FALSE(scene.System<RenderSystem>().bloom().fast);
}

TEST_F(Settings, EveryOptionWordIsAppliedAndAnUnknownOneIgnored) {
  struct Case {
    const char* key;
    const char* word;
    // Gets both the display request and the behaviour, because the bloom is not part of the
    // display settings and has to be read through the behaviour's scene.
    std::function<bool(const DisplaySettings&, const VideoSettingsInitBehaviour&)> holds;
  };
  // These helpers build a check for one expected value. The inner lambdas capture by value, since
  // they run long after the helper has returned.
  auto samples = [](int n) { return [n](const DisplaySettings& d, const auto&) { return d.samples == n; }; };
  auto mode = [](FullScreenMode m) { return [m](const DisplaySettings& d, const auto&) { return d.mode == m; }; };
  // The word is kept and reaches the scene's renderer: on or off, fast or not.
  auto bloom = [](const char* b, bool on, bool fast) {
    return [=](const auto&, const VideoSettingsInitBehaviour& v) {
      const BloomSettings& drawn = v.scene().System<RenderSystem>().bloom();
      return v.bloom == b && drawn.enabled == on && drawn.fast == fast;
    };
  };
  // The order matters: all cases run on one scene, and an unknown word is expected to leave the
  // result of the case before it. 16x must therefore follow 4x, and the incomplete 1280x must
  // follow automatic, where the width is still the native one.
  const Case cases[] = {
      {"antiAliasing", "off", samples(0)},
      {"antiAliasing", "2x", samples(2)},
      {"antiAliasing", "8x", samples(8)},
      {"antiAliasing", "4x", samples(4)},
      {"antiAliasing", "16x", samples(4)},  // unknown: the last one stays
      {"vsync", "on", [](const DisplaySettings& d, const auto&) { return d.vsync; }},
      {"vsync", "off", [](const DisplaySettings& d, const auto&) { return !d.vsync; }},
      {"vsync", "sometimes", [](const DisplaySettings& d, const auto&) { return !d.vsync; }},
      {"windowMode", "windowed", mode(FullScreenMode::Windowed)},
      {"windowMode", "fullscreen", mode(FullScreenMode::ExclusiveFullScreen)},
      {"windowMode", "borderless", mode(FullScreenMode::FullScreenWindow)},
      {"windowMode", "tiny", mode(FullScreenMode::FullScreenWindow)},
      {"resolution", "1280x720", [](const DisplaySettings& d, const auto&) { return d.width == 1280 && d.height == 720; }},
      {"resolution", "automatic",
       [](const DisplaySettings& d, const auto&) { return d.width == Display::Native().width && d.height == Display::Native().height; }},
      {"resolution", "1280x", [](const DisplaySettings& d, const auto&) { return d.width == Display::Native().width; }},
      {"bloom", "off", bloom("off", false, false)},
      {"bloom", "fast", bloom("fast", true, true)},
      {"bloom", "ultra", bloom("fast", true, true)},  // unknown: unchanged
      {"bloom", "fancy", bloom("fancy", true, false)},
      {"bloom", "off", bloom("off", false, false)},
  };
  Scene scene;
  VideoSettingsInitBehaviour* video = nullptr;
  Start(scene, &video);
  for (const Case& c : cases) {
    // Storing a word changes nothing by itself; Sync has to be called for it to be applied.
    prefs().SetString(c.key, c.word);
    video->Sync();
    EXPECT_TRUE(c.holds(Display::Requested(), *video)) << c.key << " " << c.word;
  }
}

TEST_F(Settings, IterationsRoundHalvesToEven) {
  // Halves go to the even neighbour: 2.5 gives 2 where ordinary rounding would give 3, and 3.5
  // gives 4. The value is stored before the scene is made, so the first Sync finds it.
  for (auto [value, expected] : {std::pair{2.5f, 2}, {3.5f, 4}, {7.4f, 7}, {16.0f, 16}}) {
    prefs().SetFloat("physicsIterations", value);
    Scene scene;
    Start(scene);
    EXPECT_EQ(scene.System<PhysicsWorld>().velocityIterations, expected) << value;
    EXPECT_EQ(scene.System<PhysicsWorld>().positionIterations, expected) << value;
  }
}

TEST_F(Settings, CollisionDetectionFollowsTheWordAndEachObjectsOwnFlag) {
  Scene scene;
  scene.CreateObject("World")->AddComponent<Global>();
  // Builds a body with a collider and material, then returns its rigid body, the part whose
  // detection mode is compared. ForceContinuous is set before the first tick.
  auto physical = [&](const char* name, bool force) {
    GameObject* go = scene.CreateObject(name);
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    auto* p = go->AddComponent<PhysicalBehaviour>();
    p->Properties = PhysicalProperties::Load("Materials/Wood");
    p->ForceContinuous = force;
    return go->GetComponent<Rigidbody2D>();
  };
  Rigidbody2D* plain = physical("plain", false);
  Rigidbody2D* forced = physical("forced", true);
  VideoSettingsInitBehaviour* video = nullptr;
  Start(scene, &video);
  using M = CollisionDetectionMode2D;
  struct Case {
    const char* word;
    M plain, forced;
  };
  // The object's own flag counts beside a known word: with discrete, the forced body is still
  // continuous. An unknown word puts both bodies on discrete, the forced one included.
  for (Case c : {Case{"discrete", M::Discrete, M::Continuous}, Case{"continuous", M::Continuous, M::Continuous},
                 Case{"other", M::Discrete, M::Discrete}}) {
    prefs().SetString("collision", c.word);
    video->Sync();
    EXPECT_EQ(plain->collisionDetectionMode(), c.plain) << c.word;
    EXPECT_EQ(forced->collisionDetectionMode(), c.forced) << c.word;
  }
}

struct RadioGroup {
  GameObject* group;
  RadioUserPreferenceControllerBehaviour* radio;
  std::vector<RadioButtonBehaviour*> buttons;
};

// Builds a group whose first value is also its default, so the list must not be empty. The group
// is inactive until the key, the default and all buttons are set; it then wakes complete, and one
// tick lets it read the stored word.
RadioGroup MakeRadio(Scene& scene, const char* key, std::initializer_list<const char*> values) {
  RadioGroup g;
  g.group = scene.CreateObject(key);
  g.group->SetActive(false);
  g.radio = g.group->AddComponent<RadioUserPreferenceControllerBehaviour>();
  g.radio->Key = key;
  g.radio->Default = *values.begin();
  for (const char* v : values) {
    auto* b = scene.CreateObject(v, g.group)->AddComponent<RadioButtonBehaviour>();
    b->Value = v;
    g.buttons.push_back(b);
  }
  g.group->SetActive(true);
  scene.Tick(1.0 / 60);
  return g;
}

TEST_F(Settings, RadioGroupsCheckTheStoredWordAndStoreTheClickedOne) {
  prefs().SetString("windowMode", "fullscreen");
  Scene scene;
  auto* game = scene.CreateObject("Game settings")->AddComponent<GameSettingsInitBehaviour>();
  // The stored fullscreen has to win over the group's default, windowed. That value appears twice,
  // to show that checking goes by value and not by button.
  RadioGroup g = MakeRadio(scene, "windowMode", {"windowed", "fullscreen", "borderless", "windowed"});
  EXPECT_FALSE(g.buttons[0]->isChecked);
  EXPECT_TRUE(g.buttons[1]->isChecked);

  UiElement image;
  // The image is attached after the group has started, so its visibility must be set by the click.
  g.buttons[0]->toggleImage = &image;
  g.buttons[0]->Click();
  EXPECT_EQ(prefs().GetString("windowMode"), "windowed");
  EXPECT_TRUE(g.buttons[0]->isChecked);
  EXPECT_TRUE(g.buttons[3]->isChecked);  // one value, every button that has it
  EXPECT_FALSE(g.buttons[1]->isChecked);
  EXPECT_TRUE(image.visible);
  // Building the group asks for no sync of the game settings; the single click asks for one.
  EXPECT_EQ(game->syncs, 1);
}

TEST_F(Settings, ChosenSettingsSurviveARestart) {
  {
    Scene scene;
    RadioGroup g = MakeRadio(scene, "windowMode", {"windowed", "borderless"});
    g.buttons[0]->Click();
    UiSlider slider;
    // Volume runs from 0 to 1, so the range is set before the slider is given to the behaviour.
    slider.maxValue = 1;
    GameObject* s = scene.CreateObject("Volume");
    s->SetActive(false);
    auto* volume = s->AddComponent<SliderUserPreferenceBehaviour>();
    volume->Key = "masterVolume";
    volume->slider = &slider;
    s->SetActive(true);
    scene.Tick(1.0 / 60);
    // The scene ends right after this with no further tick, so the value must be stored during the
    // call.
    slider.SetValue(0.25f);
  }
  // A new run reads the file afresh (the store is made again for the folder).
  Files::SetDataFolder(Files::DefaultDataFolder());
  Files::SetDataFolder(data.path());
  EXPECT_EQ(prefs().GetString("windowMode"), "windowed");
  EXPECT_FLOAT_EQ(prefs().GetFloat("masterVolume"), 0.25f);
  Scene scene;
  Start(scene);
  EXPECT_EQ(Display::Requested().mode, FullScreenMode::Windowed);
  auto& audio = scene.System<AudioSystem>();
  scene.CreateObject("Mixer")->AddComponent<MixerControllerBehaviour>();
  scene.Tick(1.0 / 60);
  EXPECT_NEAR(audio.mixer().FindGroup("Master")->decibels, MixerControllerBehaviour::Decibels(0.25f), 1e-4);
  // The line above compares with the same conversion the mixer uses. This fixed bound also catches
  // a level that was never lowered from 0 dB.
  EXPECT_LT(audio.mixer().FindGroup("Master")->decibels, -5);
}

TEST_F(Settings, SliderDisplayTexts) {
  struct Case {
    float stored;
    bool hundred, ten, integer;
    const char* formatting;
    const char* text;
  };
  // The number is scaled, rounded or cut to two decimals, then put in place of {x}. 0.756 times
  // 100 is 75.6 and shows 76, and a third shows 0.33. Halves go to even: 0.125 times 100 is 12.5
  // and gives 12, and 2.5 gives 2. In x{x} the first x is plain text and stays, so 0.5 times 10
  // reads x5.
  for (Case c : {Case{0.756f, true, false, true, "{x}", "76"}, Case{1.0f / 3, false, false, false, "{x}", "0.33"},
                 Case{0.5f, false, true, false, "x{x}", "x5"}, Case{0.125f, true, false, true, "{x}%", "12%"},
                 Case{2.5f, false, false, true, "{x}", "2"}}) {
    // No scene or object is needed: the text depends on these four fields and the argument.
    SliderUserPreferenceBehaviour s;
    s.MultiplyDisplayByHundred = c.hundred;
    s.MultiplyDisplayByTen = c.ten;
    s.ShowInteger = c.integer;
    s.Formatting = c.formatting;
    EXPECT_EQ(s.DisplayText(c.stored), c.text) << c.stored;
  }
}

TEST_F(Settings, ASliderStoresItsValueAndDrivesTheCamerasSpeed) {
  Scene scene;
  UiSlider slider;
  // The range must have room for the 12 set below.
  slider.maxValue = 20;
  UiText display;
  GameObject* go = scene.CreateObject("Move speed");
  go->SetActive(false);
  auto* s = go->AddComponent<SliderUserPreferenceBehaviour>();
  s->Key = "camMoveSpeed";
  s->Default = 5;
  s->slider = &slider;
  s->Display = &display;
  // The scene holds no camera object, so storing and showing the value has to work without one.
  s->isCameraMove = true;
  go->SetActive(true);
  scene.Tick(1.0 / 60);
  EXPECT_FLOAT_EQ(slider.value(), 5);  // the stored value (here the default) on the first frame
  EXPECT_EQ(display.text, "5");
  // No tick follows, so the preference and the text must both change within this call.
  slider.SetValue(12);
  EXPECT_FLOAT_EQ(prefs().GetFloat("camMoveSpeed"), 12);
  EXPECT_EQ(display.text, "12");
}

TEST(MixerLevels, PreferenceToDecibels) {
  // The ends are clamped: 2 gives the same 0 dB as 1, and -1 the same floor of -80 dB as 0.
  for (auto [p, db] : {std::pair{1.0f, 0.0f}, {0.0f, -80.0f}, {-1.0f, -80.0f}, {2.0f, 0.0f}})
    EXPECT_FLOAT_EQ(MixerControllerBehaviour::Decibels(p), db) << p;
  // Half the preference lies far above the midpoint of -40 dB, so the curve is not a straight line
  // between the two ends.
  EXPECT_NEAR(MixerControllerBehaviour::Decibels(0.5f), -15.0f, 0.5f);
}

}  // namespace
