// Explosives far out in the world, where a float keeps few digits: the blast's rays round to no
// length and used to abort in Box2D. They are refused, and the grenade still goes off.
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "weapons/ExplosiveBehaviour.h"
#include "weapons/WeaponTestWorld.h"

namespace {

TEST(FarExplosion, AGrenadeFarOutGoesOffWithoutStoppingTheGame) {
  struct Case {
    float x;
    const char* refused;
  } cases[] = {
      {3e38f, "Physics: refused ray"},
      {std::numeric_limits<float>::infinity(), "refused position"},  // a spawn at 1e39
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.x);
    testing_support::WeaponWorld w;
    testing_support::LogCapture log;
    engine::GameObject* grenade = w.Spawn("Prefabs/Weapons/Grenade", {c.x, 0});
    ASSERT_NE(grenade, nullptr);
    engine::Handle<engine::GameObject> alive = grenade;
    w.scene.RunFrames(1);
    grenade->SendMessage(game::msg::Use, game::ActivationPropagation(true));
    w.scene.RunSeconds(2.5);
    EXPECT_FALSE(alive) << "it went off";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.refused));
  }
}

}  // namespace
