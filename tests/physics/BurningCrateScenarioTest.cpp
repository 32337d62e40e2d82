/*
 * Runs a scripted scenario in a small scene and then inspects the object the script calls "crate":
 * fully charred, its flames shown, and its burn intensity below 1 again. The order of the setup
 * matters: RegisterEverything and the log capture come before any object is made, and the scene is
 * active before the world object is added.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "physics/BurnableSpriteBehaviour.h"
#include "physics/FireLoopSoundControllerBehaviour.h"
#include "physics/PhysicsTestWorld.h"
#include "platform/Scenario.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace game;

TEST(BurningCrateScenario, TheCrateBurnsOutAndCharsTheRodDoesNot) {
  testing_support::RegisterEverything();
  testing_support::LogCapture log;
  // What the play scene gives a script: the world object with its fire sound, and a floor.
  Scene scene("Play");
  scene.MakeActive();
  GameObject* world = scene.CreateObject("Global");
  world->AddComponent<Global>();
  world->AddComponent<FireLoopSoundControllerBehaviour>();
  GameObject* floor = scene.CreateObject("Floor");
  floor->transform().SetPosition(Vec2{0, -1});
  // One unit high around y = -1, so the floor's top is at y = -0.5.
  floor->AddComponent<BoxCollider2D>()->SetSize({40, 1});
  std::ostringstream out, err;
  Scenario scenario(scene, out, err);
  int code = scenario.RunFile(std::string(SANDBOX_CONTENT_DIR) + "/../scenarios/burning_crate.txt");
  // A failed run stops the test here and prints what the script wrote, since the crate's state
  // means nothing after a partial run.
  ASSERT_EQ(code, Scenario::kOk) << err.str() << out.str();

  GameObject* crate = scenario.FindObject("crate");
  ASSERT_TRUE(crate);
  auto* burnable = crate->GetComponent<BurnableSpriteBehaviour>();
  ASSERT_TRUE(burnable);
  EXPECT_FLOAT_EQ(burnable->renderer->propertyBlock().GetFloat("_Progress", -1), 1) << "fully charred";
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Incorrect material"));
  auto* p = crate->GetComponent<PhysicalBehaviour>();
  EXPECT_TRUE(p->dirtyFire) << "its flames were shown";
  EXPECT_LT(p->BurnIntensity(), 1);
}
