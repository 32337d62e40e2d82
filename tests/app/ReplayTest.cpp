// Replays: the same script with the same seed in a fresh play scene ends bit for bit the same,
// with people, props, a gun firing and a fire; another seed ends elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "App.h"
#include "PlayScene.h"
#include "platform/Files.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kScript = R"(
step frames 1
spawn Prefabs/People/Human at 4 1.2 as victim
spawn Prefabs/People/Android at 7 1.2 as android
spawn Prefabs/Props/WoodenCrateMedium at -1 0.3 as stand
spawn Prefabs/Weapons/Shotgun at -1 1.3 as gun
spawn Prefabs/Props/WoodenCrateSmall at -5 1 as crate
spawn Prefabs/Props/RubberBall at 5 3 as ball
step frames 30
ignite crate force
send gun Use
step frames 1
expect crate PhysicalBehaviour.OnFire == true
step frames 20
send gun Use
step frames 120
expect gun FirearmBehaviour.bulletsFired > 0
)";

struct Outcome {
  uint64_t hash = 0;
  size_t bodies = 0;
};

void Mix(uint64_t& h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xffu;
    h *= 0x100000001b3ULL;  // FNV-1a
  }
}

// Runs the script after "seed <seed>" in a new play scene; hashes every body's pose and velocity.
Outcome Play(uint64_t seed) {
  engine::Scene scene("Play");
  sandbox::BuildPlayScene(scene);
  std::ostringstream out, err;
  engine::Scenario scenario(scene, out, err);
  int code = scenario.Run("seed " + std::to_string(seed) + "\n" + kScript, "replay");
  EXPECT_EQ(code, engine::Scenario::kOk) << err.str();
  Outcome o;
  o.hash = 0xcbf29ce484222325ULL;
  for (engine::Rigidbody2D* rb : scene.FindObjectsOfType<engine::Rigidbody2D>(true)) {
    ++o.bodies;
    Mix(o.hash, rb->position().x);
    Mix(o.hash, rb->position().y);
    Mix(o.hash, rb->rotation());
    Mix(o.hash, rb->velocity().x);
    Mix(o.hash, rb->velocity().y);
    Mix(o.hash, rb->angularVelocity());
  }
  return o;
}

TEST(Replay, SameSeedSameWorldBitForBitAnotherSeedAnother) {
  testing_support::TempFolder data;
  engine::Files::SetDataFolder(data.path());
  sandbox::RegisterAppClasses();
  Outcome first = Play(11);
  Outcome again = Play(11);
  Outcome other = Play(12);
  ASSERT_GT(first.bodies, 20u) << "two people, props and a gun are many bodies";
  EXPECT_EQ(again.bodies, first.bodies);
  EXPECT_EQ(again.hash, first.hash);
  EXPECT_NE(other.hash, first.hash);
}

}  // namespace
