/*
 * Checks how the world object drives time: pausing, slow motion, the pitch of registered sounds,
 * the pause menu and the script commands. Each test gets a new scene with one Global in it and a
 * temporary data folder. Switches change flags and the target scale at once, while the scene's
 * actual time scale eases towards that target over later frames. That is why some checks follow a
 * call directly and others first run hundreds of frames.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "world/AudioSourceTimeScaleBehaviour.h"
#include "world/Global.h"
#include "world/MenuController.h"
#include "world/MixerControllerBehaviour.h"

using namespace engine;
using namespace game;
using testing_support::LogCapture;

namespace {

struct Time : ::testing::Test {
  // Declared before the scene, so it is destroyed after it and the folder outlives everything in
  // the scene.
  testing_support::TempFolder data;
  Scene scene;
  Global* global = nullptr;
  void SetUp() override {
    // The folder is redirected before the world is created, so the tests start without the user's
    // own stored settings. The setting is global to the process, hence the reset in TearDown.
    Files::SetDataFolder(data.path());
    global = scene.CreateObject("World")->AddComponent<Global>();
  }
  void TearDown() override { Files::SetDataFolder(Files::DefaultDataFolder()); }
};

TEST_F(Time, PausingSwitchesInterpolationOfEveryBody) {
  auto* loose = scene.CreateObject("loose")->AddComponent<Rigidbody2D>();
  GameObject* hidden = scene.CreateObject("hidden");
  auto* inactive = hidden->AddComponent<Rigidbody2D>();
  // An inactive object is included because the switch has to reach bodies that a search of active
  // objects alone would miss.
  hidden->SetActive(false);
  scene.Tick(1.0 / 60);
  EXPECT_EQ(Global::CurrentInterpolationMode(scene), RigidbodyInterpolation2D::Interpolate);
  // No tick follows: the bodies must have changed by the time SetPaused returns.
  global->SetPaused(true);
  EXPECT_EQ(Global::CurrentInterpolationMode(scene), RigidbodyInterpolation2D::None);
  EXPECT_EQ(loose->interpolation(), RigidbodyInterpolation2D::None);
  EXPECT_EQ(inactive->interpolation(), RigidbodyInterpolation2D::None);
  global->SetPaused(false);
  EXPECT_EQ(loose->interpolation(), RigidbodyInterpolation2D::Interpolate);
}

TEST_F(Time, SlowMotionReadsItsSpeedAtEachSwitch) {
  global->ToggleSlowmotion();  // no preference yet: 20 %
  EXPECT_FLOAT_EQ(global->timeScaleTarget, 0.2f);
  // The preference is a percentage, so 50 becomes a target of 0.5 when slow motion is next turned
  // on.
  Preferences::Main().SetFloat("slowMoSpeed", 50);
  EXPECT_FLOAT_EQ(global->timeScaleTarget, 0.2f);  // not until the next switch
  global->ToggleSlowmotion();
  EXPECT_FLOAT_EQ(global->timeScaleTarget, 1);
  global->ToggleSlowmotion();
  EXPECT_FLOAT_EQ(global->timeScaleTarget, 0.5f);
  // The target is already 0.5, but the scale only approaches it, hence the long run and the
  // tolerance.
  scene.RunFrames(600);
  EXPECT_NEAR(scene.time().timeScale, 0.5f, 1e-3);
}

TEST_F(Time, RegisteredSoundsFollowTheScaleAsItEasesThenAreLeftAlone) {
  GameObject* radio = scene.CreateObject("radio");
  auto* effect = radio->AddComponent<AudioSource>();
  auto* wind = radio->AddComponent<AudioSource>();
  auto* own = radio->AddComponent<AudioSource>();
  // A source that already names a mixer group keeps it when registered. The other two have none
  // and get "Effects" or "Ambience" according to the second argument.
  own->outputAudioMixerGroup = "Music";
  scene.Tick(1.0 / 60);
  global->AddAudioSource(*effect, false);
  global->AddAudioSource(*wind, true);
  global->AddAudioSource(*own, true);
  global->AddAudioSource(*own, true);  // a set: once only
  EXPECT_EQ(global->audioSourceCount(), 3u);
  EXPECT_EQ(effect->outputAudioMixerGroup, "Effects");
  EXPECT_EQ(wind->outputAudioMixerGroup, "Ambience");
  EXPECT_EQ(own->outputAudioMixerGroup, "Music");

  // The start-up pitch routine keeps the pitch in step for a second of real time.
  EXPECT_FLOAT_EQ(effect->pitch, 1);
  // Runs past the start-up routine, so that what moves the pitch below is the easing alone.
  scene.RunFrames(61);
  global->TogglePaused();
  scene.Tick(1.0 / 60);  // pitch takes the scale before this frame's easing
  EXPECT_FLOAT_EQ(effect->pitch, 1);
  // Saved between two ticks to show the one-frame lag: the next tick hands this value to the pitch
  // and only then eases the scale further.
  float before = scene.time().timeScale;
  scene.Tick(1.0 / 60);
  EXPECT_FLOAT_EQ(effect->pitch, before);
  scene.RunFrames(600);
  EXPECT_LT(effect->pitch, 0.01f);

  effect->pitch = 3;  // settled: easing no longer touches pitch
  scene.RunFrames(5);
  EXPECT_EQ(effect->pitch, 3);

  // A destroyed source must drop out of the set. The count falls from 3 to 2 once UpdatePitch has
  // gone through it, and the direct call sets the pitch even though the easing has settled.
  scene.DestroyImmediate(wind);
  global->UpdatePitch(0.5f);
  EXPECT_EQ(global->audioSourceCount(), 2u);
  EXPECT_EQ(own->pitch, 0.5f);
}

TEST_F(Time, SoundsOfAnObjectJoinAndDetailViewsFollowTheLimbStatusSwitch) {
  GameObject* engineRoom = scene.CreateObject("engine");
  // The source sits on a child while the behaviour sits on its parent, so registration has to
  // search the objects below as well.
  auto* hum = scene.CreateObject("hum", engineRoom)->AddComponent<AudioSource>();
  engineRoom->AddComponent<AudioSourceTimeScaleBehaviour>()->IsAmbience = true;
  GameObject* detail = scene.CreateObject("detail");
  detail->AddComponent<ExistInDetailView>();
  scene.Tick(1.0 / 60);
  EXPECT_EQ(global->audioSourceCount(), 1u);
  EXPECT_EQ(hum->outputAudioMixerGroup, "Ambience");
  EXPECT_FALSE(detail->activeSelf());
  global->ToggleLimbStatus();
  // The view is inactive at this point and gets no updates of its own, so the toggle itself must
  // wake it, without a tick.
  EXPECT_TRUE(detail->activeSelf());
  scene.DestroyImmediate(detail);
  global->ToggleLimbStatus();  // nobody left to tell
}

TEST_F(Time, PauseMenuNeedsItsReferencesAndOtherwiseLogsAndStaysShut) {
  LogCapture log;
  global->OpenPauseMenu();
  // Both references are unset, hence two nulls in the message.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Those Items not initialized correctly.\n<i>null,null</i>"));
  EXPECT_FALSE(global->GetPausedMenu());

  GameObject* menu = scene.CreateObject("PauseMenu");
  auto* pages = menu->AddComponent<MenuController>();
  GameObject* pause = scene.CreateObject("Pause", menu);
  GameObject* save = scene.CreateObject("SaveContraption", menu);
  auto* mixer = scene.CreateObject("Mixer")->AddComponent<MixerControllerBehaviour>();
  global->PauseMenu = menu;
  global->MixerController = mixer;
  scene.Tick(1.0 / 60);  // the world closes the menu before its first frame
  EXPECT_FALSE(menu->activeSelf());
  // Taken after the first frame, so that only the resync made by opening the menu is counted.
  int resyncs = mixer->resyncCount;

  global->OpenPauseMenu();
  EXPECT_TRUE(global->GetPausedMenu());
  EXPECT_TRUE(menu->activeSelf());
  // Pages are shown by scale, and hidden ones keep running.
  EXPECT_EQ(pause->transform().localScale().x, 1);
  EXPECT_EQ(save->transform().localScale().x, 0);
  EXPECT_TRUE(save->activeSelf());
  EXPECT_EQ(mixer->resyncCount, resyncs + 1);
  pages->SetPage("SaveContraption");
  EXPECT_EQ(pause->transform().localScale().x, 0);
  EXPECT_EQ(save->transform().localScale().x, 1);
  scene.RunFrames(600);
  EXPECT_LT(scene.time().timeScale, 0.001f);  // the open menu holds the world still

  global->ClosePauseMenu();
  EXPECT_FALSE(global->GetPausedMenu());
  EXPECT_FALSE(menu->activeSelf());
  scene.RunFrames(600);
  EXPECT_NEAR(scene.time().timeScale, 1, 1e-3);
}

TEST_F(Time, ScenarioCommandsPauseSlowDownAndPrintTheScale) {
  RegisterWorldScenarioCommands();
  std::ostringstream out, err;
  Scenario s(scene, out, err);
  // The script fails on purpose at its last line, after everything else has run. One paused frame
  // eases the scale from 1 to about 0.858, and 600 frames in slow motion bring it to 0.2. The
  // rejected argument must leave slow motion on.
  ASSERT_EQ(s.Run("step frames 1\npause\nstep frames 1\ntimescale\nunpause\nslowmotion on\nstep frames "
                  "600\ntimescale\n"
                  "slowmotion sideways\n"),
            Scenario::kScriptError);
  EXPECT_NE(out.str().find("timescale 0.858"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("timescale 0.2"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("on or off"), std::string::npos) << err.str();
  EXPECT_FALSE(global->Paused());
  EXPECT_TRUE(global->SlowMotion);
}

}  // namespace
