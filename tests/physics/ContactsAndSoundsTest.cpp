/*
 * Checks what impacts, sliding and shots do to a body. The choice of impact sound and the size of
 * shot effects are tested first as plain functions over tables of numbers; the fixture tests then
 * use objects in a scene to check camera shake, sound sources, sliding and spawned effects. Bodies
 * point to their material without owning it, so the scene tests keep theirs in function statics.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/ImpactSound.h"
#include "physics/PhysicsTestWorld.h"
#include "physics/ShotComponents.h"
#include "platform/audio/AudioSource.h"
#include "world/CameraShakeBehaviour.h"
#include "world/Messages.h"

using namespace engine;
using namespace game;

namespace {

// Each list holds one clip, so the random pick inside ChooseImpactSound cannot change the result.
// Returned by value, so a test can alter its own copy.
PhysicalProperties Sounding() {
  PhysicalProperties m;
  m.SoftImpact = {"Audio/Wood/soft_1"};
  m.HardImpact = {"Audio/Wood/hard_1"};
  m.ShotImpact = "Prefabs/Effects/ShotImpactWood";
  return m;
}

TEST(ImpactSounds, VolumeAndClipFollowImpulseMassAndMaterial) {
  PhysicalProperties plain = Sounding(), loud = Sounding(), silent = Sounding();
  loud.ImpactIntensityMutliplier = 10;
  silent.HardImpact.clear();
  const std::vector<std::string> none, overrides{"Audio/Metal/hard_1"};
  // The volumes follow 0.3 x impulse / mass, with mass taken as at least 1 and the result capped
  // at 1 when clamp is set: 10 on mass 20 gives 0.15, and 10 on mass 1 gives 3, or 1 if clamped.
  // The loud material's factor of 10 turns 0.001 into 0.003. On a light body the clip changes from
  // soft to hard somewhere between 0.4 and 0.6.
  struct Case {
    const PhysicalProperties* m;
    const std::vector<std::string>* overrides;
    float impulse, mass;
    bool clamp;
    const char* clip;  // null: no sound
    float volume;
  } cases[] = {
      {&plain, &none, 0.001f, 1, true, nullptr, 0},                   // too soft to hear
      {&loud, &none, 0.001f, 1, true, "Audio/Wood/soft_1", 0.003f},   // unless the material says so
      {&plain, &none, 0.6f, 0.2f, true, "Audio/Wood/hard_1", 0.18f},  // light bodies count as mass 1
      {&plain, &none, 0.4f, 1, true, "Audio/Wood/soft_1", 0.12f},
      {&plain, &none, 10, 1, true, "Audio/Wood/hard_1", 1},
      {&plain, &none, 10, 1, false, "Audio/Wood/hard_1", 3},
      {&plain, &none, 10, 20, true, "Audio/Wood/hard_1", 0.15f},  // heavy: quieter, still hard
      {&plain, &overrides, 0.4f, 1, true, "Audio/Metal/hard_1", 0.12f},
      {&silent, &none, 10, 1, true, nullptr, 1},  // no hard clips: no sound
  };
  engine::Random random;
  for (const Case& c : cases) {
    ImpactSound s = ChooseImpactSound(random, *c.m, *c.overrides, c.impulse, c.mass, c.clamp);
    // Rows without a clip end here, so their volume column is not compared.
    if (!c.clip) {
      EXPECT_EQ(s.clip, nullptr) << c.impulse;
      continue;
    }
    ASSERT_NE(s.clip, nullptr) << c.impulse;
    EXPECT_EQ(*s.clip, c.clip) << c.impulse << " on " << c.mass;
    EXPECT_NEAR(s.volume, c.volume, 1e-5) << c.impulse << " on " << c.mass;
  }
}

TEST(ImpactSounds, ShotEffectScale) {
  // Damage 1 gives 1/12 on entry and 1/3 on exit. Very large, tiny or negative damage runs into
  // the limits, which are 0.05 and 1.5 on entry, 0.1 and 4 on exit.
  struct Case {
    float damage;
    bool exit;
    float scale;
  } cases[] = {{1, false, 1.0f / 12}, {1000, false, 1.5f}, {0.01f, false, 0.05f}, {-5, false, 0.05f},
               {1, true, 1.0f / 3},   {1e6f, true, 4},     {0.01f, true, 0.1f}};
  for (const Case& c : cases) EXPECT_NEAR(ShotImpactScale(c.damage, c.exit), c.scale, 1e-4) << c.damage;
}

struct Contacts : ::testing::Test, testing_support::PhysicsTestWorld {
  void SetUp() override { scene.MakeActive(); }
};

TEST_F(Contacts, ALandingShakesAndSoundsOnTheMovingSideOnly) {
  static const PhysicalProperties m = Sounding();
  GameObject* rig = scene.CreateObject("Camera rig");  // the view at the origin, 3 from the crate
  auto* shake = rig->AddComponent<CameraShakeBehaviour>();
  PhysicalBehaviour* floor = Box({.at = {0, -1}, .body = RigidbodyType2D::Static, .size = {20, 1}}, "floor");
  // The floor's top is at y = -0.5, so the crate lands with its centre near y = 0, about 3 units
  // from the view.
  PhysicalBehaviour* crate = Box({.at = {3, 1}, .mass = 2}, "crate");
  floor->Properties = crate->Properties = &m;
  scene.Tick(1.0 / 60);
  crate->rigidbody->SetVelocity({0, -8});
  int sounds = 0;
  // Ends on the first tick that records an impact, or after 30, so the sound count belongs to that
  // landing and not to a later bounce.
  for (int i = 0; i < 30 && crate->lastImpactImpulse == 0; ++i) {
    scene.Tick(1.0 / 60);
    sounds = crate->audioSource ? crate->audioSource->playingOneShots() : 0;
  }
  // A hundredth of the hardest point's impulse (the crate's 2 x 9 shared by two corners),
  // weakened by the square root of its distance from the view.
  float hardest = crate->lastImpactImpulse;
  // Mass 2 at speed 8 is 16, or 8 for each of two corners; a tenth is allowed for slack, which
  // makes 7.2.
  EXPECT_GT(hardest, 2 * 8 / 2 * 0.9f);
  EXPECT_NEAR(shake->shakeIntensity, hardest * 0.01f / std::sqrt(3.0f), 0.01f);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(floor->lastImpactImpulse, 0) << "the floor itself does nothing";
  EXPECT_FALSE(floor->audioSource) << "static objects get no sound sources at all";
}

TEST_F(Contacts, SoundOverridesSetThroughTheMemberListReplaceTheShotSound) {
  static const PhysicalProperties m = Sounding();
  PhysicalBehaviour* plain = Box({.at = {0, 1}}, "plain");
  PhysicalBehaviour* tin = Box({.at = {3, 1}}, "tin");
  plain->Properties = tin->Properties = &m;
  scene.Tick(1.0 / 60);
  const MemberInfo* shot = PhysicalBehaviour::StaticClass().FindMember("OverrideShotSounds");
  ASSERT_TRUE(shot && shot->set);
  // A failed ASSERT_TRUE returns from the function it stands in, so here it leaves only the
  // lambda, which must return void for that reason.
  auto set = [&](PhysicalBehaviour* p, const char* json) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::ParseJson(json, v, error)) << error;
    ASSERT_TRUE(shot->set(*p, v, error)) << error;
  };
  // What a template gives as the default leaves the object without lists of its own.
  set(plain, "[]");
  // Compares addresses, not contents: both bodies must refer to the same shared list, so plain has
  // not been given an empty one of its own.
  EXPECT_EQ(&plain->OverridesOrNone(), &tin->OverridesOrNone());
  set(tin, R"(["Audio/Metal/hard_1"])");
  EXPECT_EQ(shot->get(*tin).ToJson(), R"(["Audio/Metal/hard_1"])");
  EXPECT_EQ(shot->get(*plain).ToJson(), "[]");

  plain->Shot(::game::Shot({0, 1}, {0, 1.5f}, 1));
  tin->Shot(::game::Shot({0, 1}, {3, 1.5f}, 1));
  EXPECT_FALSE(plain->audioSource) << "no override: the shot itself is silent";
  ASSERT_TRUE(tin->audioSource);
  EXPECT_EQ(tin->audioSource->playingOneShots(), 1);
}

TEST_F(Contacts, SlidingComesFromRelativeSpeedOrSpinNotRolling) {
  PhysicalBehaviour* p = Box();
  scene.Tick(1.0 / 60);
  // Speed alone gives a twentieth of itself, so 3 makes 0.15 and 1 makes 0.05, though 1 is too
  // slow to count as sliding. Speed with a fast spin is taken as rolling and gives 0, while
  // spinning on the spot does slide.
  struct Case {
    Vec2 velocity;
    float spin;  // degrees per second
    bool sliding;
    float intensity;
  } cases[] = {{{3, 0}, 10, true, 0.15f},
               {{3, 0}, 200, false, 0},
               {{0, 0}, 100, true, 0.125f},
               {{1, 0}, 0, false, 0.05f}};
  for (const Case& c : cases) {
    p->rigidbody->SetVelocity(c.velocity);
    p->rigidbody->SetAngularVelocity(c.spin);
    Collision view;
    view.rigidbody = p->rigidbody.Get();
    p->CalculateSliding(view);
    EXPECT_EQ(p->isSliding, c.sliding) << c.velocity.x << " " << c.spin;
    EXPECT_NEAR(p->slideIntensity, c.intensity, 1e-4) << c.velocity.x << " " << c.spin;
  }
  // Standing still keeps the last intensity but stops sliding.
  p->rigidbody->SetVelocity({});
  p->rigidbody->SetAngularVelocity(0);
  Collision still;
  p->CalculateSliding(still);
  EXPECT_FALSE(p->isSliding);
  // The 0.05 is left over from the last row of the table, so this check depends on that row
  // staying last.
  EXPECT_NEAR(p->slideIntensity, 0.05f, 1e-4);
}

TEST_F(Contacts, ShotsMakeTheMaterialsEffectAndPassOn) {
  static const PhysicalProperties m = Sounding();
  PhysicalBehaviour* target = Box({.at = {5, 0}}, "target");
  target->Properties = &m;
  GameObject* relay = scene.CreateObject("relay");
  auto* propagator = relay->AddComponent<ShotMessagePropagator>();
  // The null entry makes sure that a target that is gone does not stop the shot from being passed
  // on.
  propagator->Targets = {&target->gameObject(), nullptr};
  auto* act = relay->AddComponent<ActOnShot>();
  // Both components on the relay get the same message: the propagator hands it to the target,
  // whose material makes the effect, and this one acts by damage. A shot of 1 stays below 5 and a
  // shot of 10 passes it.
  act->ShotDamageThreshold = 5;
  int acted = 0;
  act->Actions.Subscribe([&](ActOnShot&) { ++acted; });
  scene.Tick(1.0 / 60);

  relay->SendMessage(msg::Shot, game::Shot({1, 0}, {4.5f, 0}, 1));
  GameObject* effect = scene.Find("ShotImpactWood");
  ASSERT_TRUE(effect);
  // Turning the up axis (0, 1) by -90 degrees gives (1, 0), the normal of the shot.
  EXPECT_NEAR(effect->transform().rotation(), -90, 1e-3) << "its up axis along the normal";
  EXPECT_NEAR(effect->transform().localScale().x, 1.0f / 12, 1e-4);
  EXPECT_EQ(acted, 0);
  // Effects are looked up by name, so each is removed before the next shot; otherwise Find could
  // return the old one with its old scale.
  scene.DestroyImmediate(effect);

  relay->SendMessage(msg::Shot, game::Shot({0, 1}, {5, 0.5f}, 10));
  EXPECT_EQ(acted, 1);
  scene.DestroyImmediate(scene.Find("ShotImpactWood"));
  target->gameObject().SendMessage(msg::ExitShot, game::Shot({-1, 0}, {5.5f, 0}, 1));
  effect = scene.Find("ShotImpactWood");
  ASSERT_TRUE(effect);
  EXPECT_NEAR(effect->transform().localScale().x, 1.0f / 3, 1e-4);
  scene.RunSeconds(2);
  EXPECT_FALSE(scene.Find("ShotImpactWood")) << "the effect removes itself once played";
}

}  // namespace
