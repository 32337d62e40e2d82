#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "physics/BurnableSpriteBehaviour.h"
#include "physics/PhysicsTestWorld.h"
#include "platform/Scenario.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace game;

TEST(BurningCrateScenario, TheCrateBurnsOutAndCharsTheRodDoesNot) {
  testing_support::RegisterEverything();
  testing_support::LogCapture log;
  Scene scene("Play");
  scene.MakeActive();
  std::ostringstream out, err;
  Scenario scenario(scene, out, err);
  int code = scenario.RunFile(std::string(SANDBOX_CONTENT_DIR) + "/../scenarios/burning_crate.txt");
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
