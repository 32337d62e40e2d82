/*
 * Sets off explosives and bare blasts in a weightless world and judges them by body velocities,
 * recorded messages and the objects left in the scene. Each test builds its own WeaponWorld,
 * places its targets, advances the simulated clock and then checks. Prefab tests trigger the blast
 * by message, while the pulse and fragment tests call ExplosionCreator directly, so that force,
 * range and ray count are known numbers. A blast that is set off by hand comes after at least one
 * frame has run. Objects expected to vanish are watched through a Handle, because a raw pointer
 * would dangle once they are destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/ExplodeOnUseBehaviour.h"
#include "weapons/ExplosionCreator.h"
#include "weapons/ExplosiveBehaviour.h"
#include "weapons/FuseLightBehaviour.h"
#include "weapons/PointEffector.h"
#include "weapons/SeismicChargeExplosionBehaviour.h"
#include "weapons/WeaponTestWorld.h"

using engine::Vec2;
using game::ExplosionCreator;
using game::ExplosiveBehaviour;
using testing_support::HitRecorder;
using testing_support::Material;
using testing_support::WeaponWorld;

namespace {

// The atom bomb test depends on the flammability: targets of this material are expected to catch
// fire there, while the plain stone is not.
game::PhysicalProperties Flammable(float softness) {
  game::PhysicalProperties p = Material(softness);
  p.Flammability = 0.8f;
  return p;
}
const game::PhysicalProperties kWood = Flammable(0.5f);

engine::Rigidbody2D* BodyOf(HitRecorder* r) { return r->gameObject().GetComponent<engine::Rigidbody2D>(); }

// A quiet explosive that stays after going off, so it can be counted.
ExplosiveBehaviour* QuietExplosive(WeaponWorld& w, Vec2 at) {
  // The mass of 1 makes the box dynamic, which the hard knock test needs in order to drive it into
  // a floor by its velocity.
  HitRecorder* r = w.Target(at, {0.4f, 0.4f}, &kWood, 1, "explosive");
  auto* e = r->gameObject().AddComponent<ExplosiveBehaviour>();
  e->DestroyOnExplode = false;
  e->ParticleEffectAndSound = false;
  return e;
}

}  // namespace

TEST(Explosion, GrenadePushesAndKnocksCratesAway) {
  WeaponWorld w;
  engine::GameObject* grenade = w.Spawn("Prefabs/Weapons/Grenade", {0, 0});
  ASSERT_NE(grenade, nullptr);
  engine::Handle<engine::GameObject> alive = grenade;
  HitRecorder* crates[] = {w.Target({3, 0}, {1, 1}, &kWood, 2, "right"),
                           w.Target({-3, 0}, {1, 1}, &kWood, 2, "left"),
                           w.Target({0, 6}, {1, 1}, &kWood, 2, "above")};
  w.scene.RunFrames(1);
  // Read before the blast, since the grenade is gone by the time the fragments are compared with
  // it.
  const float force = grenade->GetComponent<ExplosiveBehaviour>()->FragmentForce;
  grenade->SendMessage(game::msg::Use, game::ActivationPropagation(true));
  // The two runs bracket a two-second fuse: nothing may have moved at 1.9 s, and at 2.1 s the
  // blast must be over.
  w.scene.RunSeconds(1.9);
  for (HitRecorder* c : crates) EXPECT_EQ(BodyOf(c)->velocity().Length(), 0) << c->gameObject().name;
  EXPECT_TRUE(alive);

  w.scene.RunSeconds(0.2);
  EXPECT_FALSE(alive) << "a grenade goes with its blast";
  for (HitRecorder* c : crates) {
    SCOPED_TRACE(c->gameObject().name);
    // The grenade stood at the origin, so a crate's own position gives the direction away from the
    // blast. The dot product then counts only outward speed.
    Vec2 away = c->transform().position().xy().Normalized();
    EXPECT_GT(Vec2::Dot(BodyOf(c)->velocity(), away), 0.5f);
    auto fragments = c->Of("OnFragmentHit");
    ASSERT_FALSE(fragments.empty());
    EXPECT_FLOAT_EQ(fragments[0].force, force);
  }
  // Blast marks only on what sits within a tenth of the range.
  EXPECT_EQ(crates[0]->Of("Decal").size(), 1u);
  // The upper crate's nearest face is 5.5 units from the blast and the right one's is 2.5, so the
  // limit for marks lies between them.
  EXPECT_EQ(crates[2]->Of("Decal").size(), 0u);
  EXPECT_EQ(w.CountRoots("ExplosionParticleSystem"), 1);
}

// A bomb throws what stands around it, heavy crates too: its fragments' impulses add up on a big
// face.
TEST(Explosion, ABombThrowsTheHeavyCratesAroundIt) {
  WeaponWorld w;
  engine::GameObject* bomb = w.Spawn("Prefabs/Weapons/Bomb", {0, 0});
  ASSERT_NE(bomb, nullptr);
  struct Case {
    Vec2 at;
    float leastSpeed;
  } cases[] = {{{2.5f, 0}, 4}, {{-2.5f, 0}, 4}, {{0, 5}, 1.5f}, {{0, -5}, 1.5f}};
  std::vector<engine::Rigidbody2D*> crates;
  for (const Case& c : cases) {
    engine::GameObject* crate = w.Spawn("Prefabs/Props/WoodenCrateLarge", c.at);
    ASSERT_NE(crate, nullptr);
    crates.push_back(crate->GetComponent<engine::Rigidbody2D>());
    // The least speeds in the table only mean something for this mass, so a change to the prefab
    // stops the test here.
    ASSERT_FLOAT_EQ(crates.back()->mass(), 60);
  }
  w.scene.RunFrames(1);
  bomb->SendMessage(game::msg::Use, game::ActivationPropagation(true));
  // The delay is read before the clock runs, while the bomb still exists.
  w.scene.RunSeconds(bomb->GetComponent<ExplosiveBehaviour>()->Delay + 0.1);
  for (size_t i = 0; i < crates.size(); ++i) {
    // Crates and cases share an index, and the direction comes from the starting place because the
    // crate has moved since.
    Vec2 away = cases[i].at.Normalized();
    EXPECT_GT(Vec2::Dot(crates[i]->velocity(), away), cases[i].leastSpeed)
        << "crate at " << cases[i].at.x << ", " << cases[i].at.y;
  }
}

TEST(Explosion, WhatSetsAnExplosiveOff) {
  struct Case {
    const char* name;
    std::function<void(WeaponWorld&, ExplosiveBehaviour&)> act;
    double wait;
    int explosions;
  };
  // The returned function holds a reference to the message, not a copy. That works because the
  // messages are namespace-scope objects that outlive the table.
  auto send = [](const engine::Message<game::ActivationPropagation>& m) {
    return [&m](WeaponWorld&, ExplosiveBehaviour& e) {
      e.gameObject().SendMessage(m, game::ActivationPropagation(true));
    };
  };
  const Case cases[] = {
      {"use", send(game::msg::Use), 2.1, 1},
      {"use, before the delay", send(game::msg::Use), 1.9, 0},
      {"use when it does not arm on use",
       [](WeaponWorld&, ExplosiveBehaviour& e) {
         // The wait of 3 s is longer than the fuse, so a count of zero can't just mean that it is
         // too early.
         e.ArmOnUse = false;
         e.gameObject().SendMessage(game::msg::Use);
       },
       3, 0},
      {"activate ignores arm on use",
       [](WeaponWorld&, ExplosiveBehaviour& e) {
         e.ArmOnUse = false;
         e.Activate();
       },
       2.1, 1},
      {"two shots",
       [](WeaponWorld&, ExplosiveBehaviour& e) {
         // Two shots must still give a single explosion, and 0.22 s is far too short for the
         // ordinary two-second fuse to have run out.
         e.gameObject().SendMessage(game::msg::Shot, game::Shot({1, 0}, {}, 1));
         e.gameObject().SendMessage(game::msg::Shot, game::Shot({1, 0}, {}, 1));
       },
       0.22, 1},
      {"fragments, not sensitive", [](WeaponWorld&, ExplosiveBehaviour& e) { e.OnFragmentHit(2); }, 0.5, 0},
      {"fragments, sensitive",
       [](WeaponWorld&, ExplosiveBehaviour& e) {
         // Only the flag separates this case from the one before: without it a fragment hit of the
         // same strength does nothing, even after 0.5 s.
         e.ExplodesOnFragmentHit = true;
         e.gameObject().SendMessage(game::msg::OnFragmentHit, 2.0f);
       },
       0.1, 1},
      {"burnt past its threshold",
       [](WeaponWorld&, ExplosiveBehaviour& e) {
         // Progress 0.6 is over the threshold of 0.5, so the explosion has to follow within 0.05
         // s, with no fuse in between.
         e.ExplodeBurnProgressThreshold = 0.5f;
         e.physicalBehaviour->SetBurnProgress(0.6f);
       },
       0.05, 1},
      {"burnt, threshold of one means never",
       [](WeaponWorld&, ExplosiveBehaviour& e) {
         // Progress equals the threshold here, yet nothing may go off: a threshold of 1 switches
         // burning off as a trigger.
         e.ExplodeBurnProgressThreshold = 1;
         e.physicalBehaviour->SetBurnProgress(1);
       },
       0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponWorld w;
    ExplosiveBehaviour* e = QuietExplosive(w, {0, 0});
    w.scene.RunFrames(1);
    c.act(w, *e);
    w.scene.RunSeconds(c.wait);
    EXPECT_EQ(e->explosions, c.explosions);
    if (c.explosions) {
      // The object outlives its explosion in this test, so its colliders must be off or it would
      // go on blocking things.
      for (auto* col : e->gameObject().GetComponents<engine::Collider2D>()) EXPECT_FALSE(col->enabled());
    }
  }
}

TEST(Explosion, HardKnocksSetOffOnlyExplosivesWithAThreshold) {
  struct Case {
    float threshold, speed;
    int explosions;
  };
  // A threshold of -1 ignores even a knock at speed 60. With a threshold of 1 the same knock sets
  // it off, but one at speed 0.5 is too weak.
  for (const Case& c : {Case{-1, 60, 0}, Case{1, 60, 1}, Case{1, 0.5f, 0}}) {
    SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", speed " << c.speed);
    WeaponWorld w;
    ExplosiveBehaviour* e = QuietExplosive(w, {0, 0});
    e->ImpactForceThreshold = c.threshold;
    // The floor's top is at -0.5 and the explosive's underside at -0.2. Even at speed 0.5 the gap
    // of 0.3 takes about 0.6 s, so the slow case does land within the second that is run.
    w.Target({0, -1}, {10, 1}, &kWood);
    w.scene.RunFrames(1);
    e->gameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -c.speed});
    w.scene.RunSeconds(1);
    EXPECT_EQ(e->explosions, c.explosions);
  }
}

TEST(Explosion, ChainReactionFollowsAFragmentDelay) {
  WeaponWorld w;
  ExplosiveBehaviour* first = QuietExplosive(w, {0, 0});
  ExplosiveBehaviour* second = QuietExplosive(w, {4, 0});
  second->ExplodesOnFragmentHit = true;
  w.scene.RunFrames(1);
  // A delay of zero explodes inside the call itself, which is why the first count is already 1
  // with no frame run.
  first->Arm(0);
  EXPECT_EQ(first->explosions, 1);
  EXPECT_EQ(second->explosions, 0) << "not within the same call";
  // The second explosive reacts to its fragment hit only as time passes, so a row of them goes off
  // in turn and not in one nested call.
  w.scene.RunSeconds(0.1);
  EXPECT_EQ(second->explosions, 1);
}

TEST(Explosion, PulsePushFallsOffToTheEdgeAndSparesTheCentre) {
  WeaponWorld w;
  HitRecorder* centre = w.Target({0, 0}, {0.2f, 0.2f}, &kWood, 1, "centre");
  HitRecorder* near = w.Target({2, 0}, {0.2f, 0.2f}, &kWood, 1, "near");
  HitRecorder* far = w.Target({0, -6}, {0.2f, 0.2f}, &kWood, 1, "far");
  HitRecorder* outside = w.Target({9, 0}, {0.2f, 0.2f}, &kWood, 1, "outside");
  w.scene.RunFrames(1);
  // The last flag asks for breaking: false here, hence the empty Break list, and true in the next
  // test. Velocities are read with no frame in between, so only the pulse has acted on them.
  ExplosionCreator::CreatePulseExplosion(w.scene, {0, 0}, 4, 8, false, false);
  // The formula below would give 4 at distance zero, but a body at the very centre has no
  // direction to be pushed in and must stay still.
  EXPECT_EQ(BodyOf(centre)->velocity().Length(), 0);
  // f = force / range * (range - distance): 3 at 2 units, 1 at 6 units.
  EXPECT_NEAR(BodyOf(near)->velocity().x, 3, 1e-3f);
  EXPECT_NEAR(BodyOf(far)->velocity().y, -1, 1e-3f);
  EXPECT_EQ(BodyOf(outside)->velocity().Length(), 0);
  EXPECT_TRUE(near->Of("Break").empty()) << "not asked to break";
}

TEST(Explosion, PulseBreaksWithAChanceThatFallsWithForce) {
  struct Case {
    float force;
    float lo, hi;
  };
  // With range 4 and the target at 1 unit, f is three quarters of the force. Force 0.5 gives 0.375
  // and a break in about nine pulses of ten, 4.5 gives 3.375 and about half, while 9 and 12 give
  // 6.75 and 9 and no breaks.
  for (const Case& c : {Case{9, 0, 0}, Case{12, 0, 0}, Case{0.5f, 0.84f, 0.96f}, Case{4.5f, 0.42f, 0.58f}}) {
    SCOPED_TRACE(c.force);
    WeaponWorld w;
    HitRecorder* t = w.Target({1, 0}, {0.2f, 0.2f}, &kWood, 1000);
    w.scene.RunFrames(1);
    // A fixed seed makes the shares repeatable, so the bounds can't fail by chance on one run and
    // pass on the next.
    w.scene.random().Seed(3);
    const int trials = 400;
    // No frame runs between the pulses, so the target stays 1 unit away and each trial meets the
    // same force.
    for (int i = 0; i < trials; ++i)
      ExplosionCreator::CreatePulseExplosion(w.scene, {0, 0}, c.force, 4, false, true);
    auto breaks = t->Of("Break");
    float share = static_cast<float>(breaks.size()) / trials;
    EXPECT_GE(share, c.lo);
    EXPECT_LE(share, c.hi);
    // The break velocity points back at the blast: -f v.
    if (!breaks.empty()) {
      EXPECT_LT(breaks[0].velocity.x, 0);
    }
  }
}

TEST(Explosion, FragmentsSpreadEvenlyAndFadeWithDistance) {
  WeaponWorld w;
  // A ring of small targets, one per fragment ray, and one beyond the range.
  std::vector<HitRecorder*> ring;
  for (int i = 0; i < 8; ++i) {
    // The constant turns degrees into radians: eight targets 45 degrees apart match the eight
    // fragments asked for below.
    float a = static_cast<float>(i) * 45 * 0.0174533f;
    ring.push_back(w.Target({5 * std::cos(a), 5 * std::sin(a)}, {0.3f, 0.3f}, &kWood, 1));
  }
  HitRecorder* beyond = w.Target({12, 0.0f}, {0.3f, 0.3f}, &kWood, 1);
  w.scene.RunFrames(1);
  ExplosionCreator::CreateFragmentationExplosion(w.scene, 8, {0, 0}, 10, 3, false, false);
  for (HitRecorder* r : ring) {
    ASSERT_EQ(r->Of("OnFragmentHit").size(), 1u);
    // With a mass of 1 the speed equals the push. The full 3 is expected at 5 units, half of the
    // range of 10.
    EXPECT_NEAR(BodyOf(r)->velocity().Length(), 3, 0.05f);
  }
  EXPECT_TRUE(beyond->entries.empty()) << "hidden behind the first target and out of range";
}

TEST(Explosion, AtomBombBurnsTheWorldAndItsRingThrowsWhatItPasses) {
  WeaponWorld w;
  engine::GameObject* bomb = w.Spawn("Prefabs/Weapons/AtomBomb", {0, 0});
  ASSERT_NE(bomb, nullptr);
  engine::Handle<engine::GameObject> bombAlive = bomb;
  HitRecorder* near = w.Target({40, 0}, {1, 1}, &kWood, 1, "near");
  HitRecorder* far = w.Target({2000, 0}, {1, 1}, &kWood, 1, "far");
  HitRecorder* stone = w.Target({0, 300}, {1, 1}, &testing_support::PlainMaterial(), 1, "stone");
  w.scene.RunFrames(1);
  bomb->SendMessage(game::msg::Use, game::ActivationPropagation(true));
  w.scene.RunFrames(1);
  EXPECT_FALSE(bombAlive);
  EXPECT_EQ(w.CountRoots("AtomBombExplosion"), 1);
  auto* nearP = near->gameObject().GetComponent<game::PhysicalBehaviour>();
  auto* farP = far->gameObject().GetComponent<game::PhysicalBehaviour>();
  EXPECT_TRUE(nearP->OnFire());
  EXPECT_TRUE(farP->OnFire()) << "wherever it is";
  EXPECT_FALSE(stone->gameObject().GetComponent<game::PhysicalBehaviour>()->OnFire()) << "nothing to burn";
  // Burn progress follows 56250 / distance squared and stops at 1: at 40 units the quotient is
  // about 35, so it is capped, and at 2000 units it is about 0.014.
  EXPECT_FLOAT_EQ(nearP->BurnProgress(), 1);
  EXPECT_NEAR(farP->BurnProgress(), 56250.0f / (2000.0f * 2000.0f), 1e-4f);

  // One second is enough for the ring to pass 40 units but not to reach 2000, so one target is
  // thrown and the other has only burnt.
  w.scene.RunSeconds(1);
  EXPECT_GT(BodyOf(near)->velocity().x, 1) << "thrown outwards by the ring";
  EXPECT_EQ(near->Of("Break").size(), 1u);
  EXPECT_EQ(BodyOf(far)->velocity().Length(), 0) << "the ring has not got there";
}

TEST(Explosion, SeismicChargePullsGoesQuietAndBlasts) {
  WeaponWorld w;
  HitRecorder* box = w.Target({20, 0}, {1, 1}, &kWood, 2);
  engine::GameObject* go = w.scene.CreateObject("seismic");
  auto* magnet = go->AddComponent<game::PointEffector>();
  magnet->Radius = 50;
  auto* s = go->AddComponent<game::SeismicChargeExplosionBehaviour>();
  // The object is put together by hand, so the link to the magnet has to be set here before the
  // first frame.
  s->Magnet = magnet;
  s->MuteStartSecond = 0.2f;
  s->MuteEndSecond = 0.4f;
  auto& master = w.scene.System<engine::AudioSystem>().mixer().master();
  const float level = master.decibels;
  // At 0.3 s the clock is inside the mute window of 0.2 to 0.4 s: the pull is on, the sound is
  // down and the blast is still to come.
  w.scene.RunSeconds(0.3);
  EXPECT_LT(BodyOf(box)->velocity().x, 0) << "pulled in";
  EXPECT_TRUE(s->muted);
  EXPECT_LT(master.decibels, level);
  EXPECT_TRUE(box->Of("OnFragmentHit").empty());

  w.scene.RunSeconds(0.2);
  EXPECT_FALSE(s->muted);
  // Compared exactly, since the level from before the mute has to come back and not just something
  // close to it.
  EXPECT_EQ(master.decibels, level);
  EXPECT_FALSE(magnet->enabled());
  auto hits = box->Of("OnFragmentHit");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].force, 25);
  // The bound of 40 leaves room for the inward speed that the magnet gave the box before the blast
  // threw it out.
  EXPECT_GT(BodyOf(box)->velocity().x, 40) << "thrown out with 55 units of speed";
  float charge = box->gameObject().GetComponent<game::PhysicalBehaviour>()->Charge();
  EXPECT_GE(charge, 0);
  EXPECT_LT(charge, 150);
}

// An armed grenade blinks, faster towards the end of its fuse; an idle one stays dark.
TEST(Explosion, AnArmedGrenadeBlinksFasterAsItsFuseBurns) {
  WeaponWorld w;
  engine::GameObject* idle = w.Spawn("Prefabs/Weapons/Grenade", {-3, 0});
  engine::GameObject* armed = w.Spawn("Prefabs/Weapons/Grenade", {3, 0});
  auto* idleLight = idle->GetComponent<game::FuseLightBehaviour>();
  auto* light = armed->GetComponent<game::FuseLightBehaviour>();
  ASSERT_TRUE(idleLight && light && light->Light);
  w.scene.RunFrames(2, 1.0 / 60.0);
  armed->SendMessage(game::msg::Use, game::ActivationPropagation(true));
  // Light changes within each half second, early and late in the two-second fuse.
  auto changes = [&](double seconds) {
    // Counts switches between lit and dark, so one full blink adds two. The checks inside the loop
    // also hold the idle grenade dark on each frame.
    int n = 0;
    bool last = light->isLit();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      w.scene.RunFrames(1, 1.0 / 60.0);
      EXPECT_FALSE(idleLight->isLit());
      EXPECT_EQ(idleLight->Light->color.a, 0);
      EXPECT_EQ(light->Light->color.a > 0, light->isLit());
      if (light->isLit() != last) ++n;
      last = light->isLit();
    }
    return n;
  };
  int early = changes(0.5);
  // The windows add up to 30 + 60 + 27 = 117 frames, or 1.95 s. The late window is 0.45 s and not
  // 0.5 s so that it ends before the two-second fuse destroys the grenade and its light.
  w.scene.RunFrames(60, 1.0 / 60.0);
  int late = changes(0.45);
  EXPECT_GE(early, 1);
  EXPECT_GT(late, early + 2);
}
