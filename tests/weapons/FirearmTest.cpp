/*
 * Fires guns made from prefabs at boxes with chosen materials and reads the result from recorded
 * messages, the gun's velocity and its effects. GunWorld swaps in a cartridge without random
 * deflection, so hit points and damage can be worked out by hand. A first hit is recorded within
 * the call to Shoot, while exit wounds and whatever lies behind need further frames. Ballistics
 * tests call Shoot directly; tests of the trigger send Use or UseContinuous, which also pass
 * through the gun's own rules. Tests that involve chance seed the world's random source and check
 * a share of many shots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "bodies/BodiesClasses.h"
#include "bodies/BodyPart.h"
#include "bodies/LimbBehaviour.h"
#include "weapons/Ballistics.h"
#include "weapons/WeaponTestWorld.h"

using engine::Vec2;
using game::Cartridge;
using game::FirearmBehaviour;
using testing_support::HitRecorder;
using testing_support::Material;
using testing_support::WeaponWorld;

namespace {

// A straight-flying cartridge, so each case sees exactly the same ray.
Cartridge Straight(float damage, float startSpeed) {
  // The other fields keep their defaults, among them the recoil that the kickback test reads.
  Cartridge c;
  c.Damage = damage;
  c.StartSpeed = startSpeed;
  c.PenetrationRandomAngleMultiplier = 0;
  return c;
}

// Softness decides how a shot ends in these tests: at 0 the bullet stops in the box, at 0.9 it
// comes out on the far side.
const game::PhysicalProperties kSteel = Material(0);
const game::PhysicalProperties kWood = Material(0.9f);

// The gun points at the cartridge held in this struct, so a test can change w.cartridge after
// construction and the next shot uses it. For the same reason the world must not be copied or
// moved while its gun is in use.
struct GunWorld : WeaponWorld {
  FirearmBehaviour* gun = nullptr;
  Cartridge cartridge = Straight(10, 20);
  explicit GunWorld(const std::string& path = "Prefabs/Weapons/Pistol", Vec2 at = {}, float rotation = 0) {
    // The path has to name a template with a FirearmBehaviour, because the result is used straight
    // away.
    gun = Gun(path, at, rotation);
    gun->Cartridge = &cartridge;
    gun->rb->SetGravityScale(0);
  }
};

}  // namespace

TEST(Firearm, ShotGoesThroughSoftMaterialLosingDamageAndStopsInHard) {
  struct Case {
    const char* name;
    const game::PhysicalProperties* block;
    bool passes;
  };
  for (const Case& c : {Case{"wood", &kWood, true}, Case{"steel", &kSteel, false}}) {
    SCOPED_TRACE(c.name);
    GunWorld w;
    HitRecorder* block = w.Target({3, 0}, {1, 1}, c.block);
    HitRecorder* behind = w.Target({6, 0}, {1, 1}, &kWood);
    w.scene.RunFrames(1);
    w.gun->Shoot();

    auto in = block->Of("Shot");
    ASSERT_EQ(in.size(), 1u);
    // The first object met takes four times the cartridge's damage, at its near face.
    EXPECT_FLOAT_EQ(in[0].shot.damage, 40);
    EXPECT_NEAR(in[0].shot.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(in[0].shot.normal.x, -1, 1e-3f);
    EXPECT_TRUE(behind->entries.empty()) << "what lies behind waits for the exit wound";

    // The way through the block is worked out over later frames, so the exit wound and the next
    // hit appear only after these have run.
    w.scene.RunFrames(4);
    auto out = block->Of("ExitShot");
    auto next = behind->Of("Shot");
    if (!c.passes) {
      EXPECT_TRUE(out.empty());
      EXPECT_TRUE(next.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(out[0].shot.point.x, 3.5f, 0.1f);
    EXPECT_NEAR(out[0].shot.normal.x, 1, 1e-3f);
    // Past 1.25 units of travel the damage falls as 5 / distance, less the speed the wood took.
    const float travelled = 2.5f - (0.38f + 0.08f);
    // Travelled comes to 2.5 - 0.46 = 2.04 units, and 10 * 5 / 2.04 is about 24.5. The slowing in
    // the wood may take up to a tenth of that, so the damage must lie between about 22.1 and 24.5.
    EXPECT_LT(next[0].shot.damage, 10 * 5 / travelled);
    EXPECT_GT(next[0].shot.damage, 0.9f * 10 * 5 / travelled);
    // The fourfold damage belongs to the first object only: the exit wound and the next hit carry
    // the same reduced value.
    EXPECT_FLOAT_EQ(out[0].shot.damage, next[0].shot.damage);
    EXPECT_NEAR(next[0].time - in[0].time, 0.032, 0.02);
  }
}

TEST(Firearm, FirstTargetTakesFourTimesTheDamageAtAnyRange) {
  // At 50 units the 5 / distance rule of the test above would leave a damage of about 1. The first
  // hit is exempt from it, so 40 is expected near and far alike.
  for (float distance : {1.5f, 50.0f}) {
    SCOPED_TRACE(distance);
    GunWorld w;
    HitRecorder* t = w.Target({distance, 0}, {0.5f, 2}, &kSteel);
    w.scene.RunFrames(1);
    w.gun->Shoot();
    ASSERT_EQ(t->Of("Shot").size(), 1u);
    EXPECT_FLOAT_EQ(t->Of("Shot")[0].shot.damage, 40);
  }
}

TEST(Firearm, BulletLeavesTheGunsOwnPartsAndHitsWhatCoversTheMuzzle) {
  {
    // A part of the gun itself reaching past the muzzle is not shot.
    GunWorld w;
    // Being a child of the gun is what exempts this box: the next block puts a box of the same
    // width at the same place without the parent, and there it is hit.
    engine::GameObject* part = w.scene.CreateObject("part", &w.gun->gameObject());
    part->transform().SetLocalPosition({0.6f, 0.13f, 0});
    part->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.3f});
    auto* partRecorder = part->AddComponent<HitRecorder>();
    // Stands behind the part to show that the bullet went on with its full first-hit damage and
    // was not merely lost.
    HitRecorder* t = w.Target({4, 0}, {1, 2}, &kSteel);
    w.scene.RunFrames(1);
    w.gun->Shoot();
    EXPECT_TRUE(partRecorder->entries.empty());
    ASSERT_EQ(t->Of("Shot").size(), 1u);
    EXPECT_FLOAT_EQ(t->Of("Shot")[0].shot.damage, 40);
  }
  {
    // The muzzle inside another object: that object is hit at the muzzle, facing back along the shot.
    GunWorld w;
    HitRecorder* t = w.Target({0.6f, 0.13f}, {0.6f, 0.6f}, &kSteel);
    w.scene.RunFrames(1);
    Vec2 muzzle = w.gun->GetBarrelPosition();
    w.gun->Shoot();
    auto shots = t->Of("Shot");
    // Only the first record is examined; further ones are allowed.
    ASSERT_GE(shots.size(), 1u);
    EXPECT_NEAR(shots[0].shot.point.x, muzzle.x, 1e-4f);
    EXPECT_NEAR(shots[0].shot.point.y, muzzle.y, 1e-4f);
    EXPECT_NEAR(shots[0].shot.normal.x, -1, 1e-4f);
    EXPECT_FLOAT_EQ(shots[0].shot.damage, 40);
  }
}

TEST(Firearm, NothingWithinReachMeansNoMessage) {
  GunWorld w;
  // Straight ahead, but its near face is at 519.5 units, past the bullet's reach. The other box is
  // close enough, yet its lower edge at 2.5 is well above the line of fire.
  HitRecorder* far = w.Target({520, 0}, {1, 1}, &kSteel);
  HitRecorder* aside = w.Target({5, 3}, {1, 1}, &kSteel);
  w.scene.RunFrames(1);
  w.gun->Shoot();
  w.scene.RunFrames(3);
  EXPECT_TRUE(far->entries.empty());
  EXPECT_TRUE(aside->entries.empty());
}

TEST(Firearm, EmptyGunDoesNotFire) {
  GunWorld w;
  // A null cartridge is what makes a gun empty. Pulling the trigger must then leave no trace at
  // all: no bullet, message, kick or casing.
  w.gun->Cartridge = nullptr;
  HitRecorder* t = w.Target({3, 0}, {1, 1}, &kSteel);
  w.scene.RunFrames(1);
  w.gun->gameObject().SendMessage(game::msg::Use, game::ActivationPropagation(true));
  w.scene.RunFrames(2);
  EXPECT_EQ(w.gun->bulletsFired, 0);
  EXPECT_TRUE(t->entries.empty());
  EXPECT_EQ(w.gun->rb->velocity().Length(), 0);
  EXPECT_EQ(w.gun->bulletCasing->particleCount(), 0);
}

TEST(Firearm, ShotKicksBackThrowsACasingAndFlashes) {
  struct Case {
    const char* path;
    float xScale;
    int bullets;
  };
  for (const Case& c : {Case{"Prefabs/Weapons/Pistol", 1, 1}, Case{"Prefabs/Weapons/Pistol", -1, 1},
                        Case{"Prefabs/Weapons/Shotgun", 1, 8}}) {
    SCOPED_TRACE(std::string(c.path) + (c.xScale < 0 ? " mirrored" : ""));
    GunWorld w(c.path);
    w.gun->transform().SetLocalScale({c.xScale, 1, 1});
    // The target is placed on the side the gun faces, so at scale -1 it stands at x = -6. It is
    // three units tall so that the shotgun's eight bullets can spread and still land on it.
    HitRecorder* ahead = w.Target({6 * c.xScale, 0}, {1, 3}, &kSteel);
    w.scene.RunFrames(1);
    w.gun->gameObject().SendMessage(game::msg::Use, game::ActivationPropagation(true));

    EXPECT_EQ(w.gun->bulletsFired, c.bullets);
    EXPECT_EQ(static_cast<int>(ahead->Of("Shot").size()), c.bullets) << "a mirrored gun fires the other way";
    // Each bullet kicks the gun back along its own axis by the cartridge's recoil.
    const float expected = -c.xScale * c.bullets * w.cartridge.Recoil / w.gun->rb->mass();
    EXPECT_NEAR(w.gun->rb->velocity().x, expected, 0.05f * std::fabs(expected));
    EXPECT_EQ(w.gun->bulletCasing->particleCount(), 1) << "one casing per trigger pull";
    EXPECT_TRUE(w.gun->flash->isPlaying());
  }
  // A fresh world, so that no casing from the cases above can be counted.
  GunWorld w;
  w.gun->EjectShells = false;
  w.scene.RunFrames(1);
  w.gun->Shoot();
  EXPECT_EQ(w.gun->bulletCasing->particleCount(), 0);
}

TEST(Firearm, ActivationRules) {
  GunWorld w("Prefabs/Weapons/MachineGun");
  w.scene.RunFrames(1);
  auto& go = w.gun->gameObject();
  go.SendMessage(game::msg::Use, game::ActivationPropagation(true));
  EXPECT_EQ(w.gun->bulletsFired, 1);
  // Held for one second at 60 frames: one shot each time the timer passes 0.05 s.
  for (int i = 0; i < 60; ++i) {
    go.SendMessage(game::msg::UseContinuous, game::ActivationPropagation(true));
    w.scene.RunFrames(1);
  }
  // At 60 frames a second 0.05 s is three frames, which gives at most 20 shots in the 60 frames.
  // The lower bound of 16 allows for intervals that take a frame longer. The extra 1 is the shot
  // from Use.
  EXPECT_GE(w.gun->bulletsFired, 1 + 16);
  EXPECT_LE(w.gun->bulletsFired, 1 + 20);
  EXPECT_EQ(w.gun->shotIndex, w.gun->bulletsFired);

  // The flag has to silence both messages, the single pull and the held trigger.
  w.gun->IgnoreUse = true;
  int before = w.gun->bulletsFired;
  go.SendMessage(game::msg::Use);
  for (int i = 0; i < 10; ++i) go.SendMessage(game::msg::UseContinuous);
  EXPECT_EQ(w.gun->bulletsFired, before);

  GunWorld pistol;
  pistol.scene.RunFrames(1);
  for (int i = 0; i < 30; ++i) {
    pistol.gun->gameObject().SendMessage(game::msg::UseContinuous);
    pistol.scene.RunFrames(1);
  }
  EXPECT_EQ(pistol.gun->bulletsFired, 0) << "holding a pistol's trigger fires nothing more";
}

TEST(Firearm, RicochetsOffHardMaterialMostlyAtGrazingAngles) {
  struct Case {
    const char* name;
    float softness;
    float angleBelowLevel;  // the gun points down at a flat floor
    float lo, hi;           // share of bullets that glance off
  };
  for (const Case& c : {Case{"steel, grazing", 0, 10, 0.74f, 0.91f}, Case{"steel, head-on", 0, 90, 0, 0},
                        Case{"soft, grazing", 0.2f, 10, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // A negative rotation turns the barrel downwards, so 10 skims the floor and 90 meets it
    // squarely.
    GunWorld w("Prefabs/Weapons/Pistol", {0, 0}, -c.angleBelowLevel);
    game::PhysicalProperties floorMaterial = Material(c.softness);
    // The floor's top is at -2.5. A shot 10 degrees below level meets it after roughly 14 units,
    // well inside the 100 units that the floor reaches to each side.
    w.Target({0, -3}, {200, 1}, &floorMaterial);
    w.gun->EjectShells = false;
    w.cartridge.StartSpeed = 100;
    w.scene.RunFrames(1);
    w.scene.random().Seed(7);
    const int shots = 300;
    // No frame runs between the shots, so the recoil can't move or turn the gun and the angle
    // stays the same for all 300.
    for (int i = 0; i < shots; ++i) w.gun->Shoot();
    // Each glancing bullet is counted by the root object named Ricochet that it leaves. For
    // grazing steel, 0.74 to 0.91 means 222 to 273 of the 300 shots.
    float share = static_cast<float>(w.CountRoots("Ricochet")) / shots;
    EXPECT_GE(share, c.lo);
    EXPECT_LE(share, c.hi);
  }
}

TEST(Firearm, HardnessByWhatTheBulletIsIn) {
  WeaponWorld w;
  const game::PhysicalProperties half = Material(0.5f);
  const game::PhysicalProperties brittle = Material(0.6f, 0.6f);
  HitRecorder* steel = w.Target({0, 0}, {1, 1}, &kSteel);
  HitRecorder* soft = w.Target({3, 0}, {1, 1}, &half);
  HitRecorder* glassy = w.Target({6, 0}, {1, 1}, &brittle);
  engine::GameObject* bare = w.scene.CreateObject("bare");
  auto* bareCollider = bare->AddComponent<engine::BoxCollider2D>();
  w.scene.RunFrames(1);
  auto of = [](HitRecorder* r) { return r->gameObject().GetComponent<engine::Collider2D>(); };
  // No collider counts as 0, and a collider without a material as a fixed 0.6. With a material,
  // softness 0 gives the full 4.5 and softness 0.5 a quarter of it, 1.125, while the brittle one
  // gives 0.
  EXPECT_FLOAT_EQ(game::Ballistics::Hardness(nullptr), 0);
  EXPECT_FLOAT_EQ(game::Ballistics::Hardness(bareCollider), 0.6f);
  EXPECT_FLOAT_EQ(game::Ballistics::Hardness(of(steel)), 4.5f);
  EXPECT_FLOAT_EQ(game::Ballistics::Hardness(of(soft)), 4.5f * 0.25f);
  EXPECT_FLOAT_EQ(game::Ballistics::Hardness(of(glassy)), 0);
}

// One rifle round through two people standing one behind the other: both are hurt, the second
// less, since the bullet loses damage in the first.
TEST(Firearm, AShotThroughTwoPeopleHurtsBothTheSecondLess) {
  // WeaponWorld registers only the weapon classes, so the body classes have to be added before a
  // person is spawned from a template.
  game::RegisterBodiesClasses();
  WeaponWorld w;
  engine::GameObject* front = w.Spawn("Prefabs/People/Human", {3, 0});
  engine::GameObject* back = w.Spawn("Prefabs/People/Human", {3.8f, 0});
  ASSERT_TRUE(front && back);
  w.scene.RunFrames(1);
  // Summed over all limbs, because the bullet and its effects need not stay within one of them.
  auto health = [](engine::GameObject* person) {
    float sum = 0;
    for (auto* limb : person->GetComponentsInChildren<game::LimbBehaviour>()) sum += limb->Health;
    return sum;
  };
  // Several limbs may be classed as torso; the highest one is taken as the chest to aim at.
  game::LimbBehaviour* chest = nullptr;
  for (auto* limb : front->GetComponentsInChildren<game::LimbBehaviour>())
    if (limb->RoughClassification == game::BodyPart::Torso &&
        (!chest || limb->transform().position().y > chest->transform().position().y))
      chest = limb;
  ASSERT_TRUE(chest);
  Vec2 aim = chest->transform().position().xy();
  // This gun keeps its own cartridge, unlike those in GunWorld, so the test compares the two
  // losses and expects no exact damage.
  FirearmBehaviour* gun = w.Gun("Prefabs/Weapons/Rifle", {aim.x - 2.5f, aim.y});
  ASSERT_TRUE(gun);
  gun->rb->SetGravityScale(0);
  w.scene.RunFrames(1);
  // Taken just before the shot, so that anything the earlier frames did to the two people is not
  // counted as a loss.
  const float frontBefore = health(front), backBefore = health(back);
  gun->Shoot();
  w.scene.RunFrames(30);
  const float frontLoss = frontBefore - health(front), backLoss = backBefore - health(back);
  EXPECT_GT(frontLoss, 0.0f);
  EXPECT_GT(backLoss, 0.0f);
  EXPECT_LT(backLoss, frontLoss);
}
