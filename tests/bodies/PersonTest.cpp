/*
 * Whole people are dropped, shoved, shot, stabbed, cut and inspected here, and the tests check how
 * vitals, joints, poses and status markers answer. The usual order is to spawn, let the scene run
 * until the person has settled, change a field or send a message, and then check. What a message
 * does to health or adrenaline is read straight after sending it, while the body count, the loss
 * of a joint and the markers are read only after more frames have run. Where one cause must be
 * told from another, the vitals are written directly and read back with no step in between.
 */
#include "PersonFixture.h"

namespace {

using game::PoseState;

TEST_F(PersonFixture, DroppedPersonStandsAndKeepsItsBalance) {
  for (const char* which : {"Human", "Android"}) {
    SCOPED_TRACE(which);
    // Both people share one scene, so the second is placed six units from the first, which is
    // still standing there.
    float x = std::string(which) == "Human" ? -3.0f : 3.0f;
    game::PersonBehaviour* p = Spawn(which, {x, 1.3f});
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsSetUp());
    game::LimbBehaviour* head = p->Head.Get();
    ASSERT_NE(head, nullptr);
    float lowestHead = 100;
    for (int second = 0; second < 30; ++second) {
      RunSeconds(1);
      // One sample a second is kept at its lowest, so a person who falls and is up again by the
      // end still fails if a sample caught it down.
      lowestHead = std::min(lowestHead, head->transform().position().y);
    }
    EXPECT_TRUE(p->IsAlive());
    EXPECT_EQ(p->ActivePose, p->LinkedPose(PoseState::Rest));
    EXPECT_TRUE(p->IsTouchingFloor);
    // Standing: the head stays near its full height all the time and the body is upright.
    float height = p->transform().localScale().y * 1.9f;
    // At a scale of 1 the full height is 1.9, and no sample of the head may be at or below 1.52.
    EXPECT_GT(lowestHead, 0.8f * height) << "the person fell";
    EXPECT_LT(std::fabs(p->BalanceOffset), 0.2f);
    EXPECT_LT(std::fabs(head->transform().position().x - x), 1.0f) << "it wandered off";
    for (auto& h : p->Limbs) EXPECT_FALSE(h->Broken) << h->gameObject().name;
  }
}

TEST_F(PersonFixture, ShovedPersonRecovers) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(2);
  // Only the chest gets the speed, so the rest of the body is dragged along and the balance has to
  // bring the feet and trunk back in line.
  Limb(p, "UpperBody")->PhysicalBehaviour->rigidbody->SetVelocity({1.2f, 0});
  RunSeconds(6);
  EXPECT_GT(p->Head->transform().position().y, 0.8f * p->transform().localScale().y * 1.9f);
  EXPECT_LT(std::fabs(p->BalanceOffset), 0.2f);
}

// Falling over is part of a day out, not the end of one: a person knocked out cold and tipped
// over keeps every limb and its life, and one laid on the floor rises without leaping.
TEST_F(PersonFixture, KnockedOverPersonSurvivesTheFall) {
  // Counts across all three loops, because people from earlier cases stay in the scene. The twelve
  // cases stand 2.5 apart, from x = -15 to x = 12.5, all on the floor.
  int n = 0;
  for (const char* which : {"Human", "Android"})
    for (float push : {1.0f, 3.0f})
      for (uint64_t seed : {101, 102, 103}) {
        SCOPED_TRACE(std::string(which) + " push " + std::to_string(push) + " seed " + std::to_string(seed));
        // Every case restarts the random source with its own seed, which is named in the trace so
        // that a failing case can be picked out.
        world.scene.random().Seed(seed);
        game::PersonBehaviour* p = Spawn(which, {-15.0f + 2.5f * static_cast<float>(n++), 1.05f});
        RunSeconds(2);
        // Knocked out before the push, so that no effort to balance can stop the fall.
        p->Consciousness = 0;
        // Tipped about the feet: each limb moves with its height.
        for (auto& h : p->Limbs)
          h->PhysicalBehaviour->rigidbody->SetVelocity({push * std::max(0.0f, h->transform().position().y) / 1.9f, 0});
        RunSeconds(4);
        EXPECT_LT(p->Head->transform().position().y, 0.5f) << "it should be lying down";
        EXPECT_TRUE(p->IsAlive());
        for (auto& h : p->Limbs) {
          EXPECT_FALSE(h->PhysicalBehaviour->isDisintegrated) << h->gameObject().name;
          EXPECT_GT(h->Health, 0) << h->gameObject().name;  // a head that hits the floor unguarded hurts
        }
      }
}

TEST_F(PersonFixture, LyingPersonGetsUpWithoutLeaping) {
  int n = 0;
  for (float angle : {90.0f, -90.0f}) {  // on its back and on its front
    SCOPED_TRACE("laid at " + std::to_string(angle));
    std::string error;
    const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/People/Human", &error);
    ASSERT_NE(t, nullptr) << error;
    // The root is turned a quarter circle and set 0.4 above the floor, so the person starts out
    // lying down. The two are five units apart because the first stays in the scene.
    engine::GameObject* go = world.scene.Instantiate(*t, engine::Vec3(-10.0f + 5.0f * static_cast<float>(n++), 0.4f, 0), angle);
    game::PersonBehaviour* p = go->GetComponent<game::PersonBehaviour>();
    const float height = p->transform().localScale().y * 1.9f;
    float highest = 0;
    // The head is read after every frame, since a leap could rise and fall again between coarser
    // samples.
    for (int frame = 0; frame < 180; ++frame) {
      world.scene.RunFrames(1);
      highest = std::max(highest, p->Head->transform().position().y);
    }
    EXPECT_GT(p->Head->transform().position().y, 0.8f * height) << "it should be up within three seconds";
    // For a height of 1.9 the head must end above 1.52 and may never reach 2.185, which leaves a
    // little room for overshoot but none for a jump.
    EXPECT_LT(highest, 1.15f * height) << "it sprang off the floor";
    EXPECT_TRUE(p->IsAlive());
    for (auto& h : p->Limbs) EXPECT_GT(h->Health, 0) << h->gameObject().name;
  }
}

}  // namespace

namespace {

float HeadHeight(game::PersonBehaviour* p) { return p->Head->transform().position().y; }

TEST_F(PersonFixture, HardFallBreaksBonesAndHurts) {
  // Nearly eight units higher than the standing spawn height of 1.05, so the person lands at
  // speed.
  game::PersonBehaviour* p = Spawn("Human", {0, 9});
  ASSERT_NE(p, nullptr);
  RunSeconds(2.5);
  int broken = 0, bruises = 0;
  float lost = 0;
  for (auto& h : p->Limbs) {
    broken += h->Broken;
    bruises += h->BruiseCount;
    // Clamped per limb, so one with more health than it began with cannot hide what another lost.
    lost += std::max(0.0f, h->InitialHealth - h->Health);
  }
  EXPECT_GE(broken, 1);
  EXPECT_GT(lost, 100);
  EXPECT_GT(p->ShockLevel, 0.1f);
  EXPECT_GT(bruises, 0);
}

TEST_F(PersonFixture, ConsciousnessLostToAStunLeavesThePersonLimp) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(2);
  float standing = HeadHeight(p);
  game::LimbBehaviour* chest = Limb(p, "UpperBody");
  // The stun is handled before SendMessage returns, so consciousness and numbness are checked with
  // no step run.
  chest->gameObject().SendMessage(game::msg::StunImpact, game::Shot());
  EXPECT_EQ(p->Consciousness, 0);
  EXPECT_EQ(chest->Numbness, 1);
  RunSeconds(0.1);
  // Strength must be gone in every limb, not just the stunned chest, because consciousness belongs
  // to the whole person.
  for (auto& h : p->Limbs) EXPECT_EQ(h->MotorStrength(), 0) << h->gameObject().name;
  // No check on survival: the stun's charge on the chest may stop the heart, by chance.
  RunSeconds(4);
  EXPECT_LT(p->Consciousness, 0.1f);
  // Measured against this person's own standing height, as people are given random heights.
  EXPECT_LT(HeadHeight(p), 0.5f * standing) << "an unconscious person should collapse";
}

TEST_F(PersonFixture, ShockAboveHalfTakesAwayStanding) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(2);
  game::LimbBehaviour* leg = Limb(p, "UpperLeg");
  EXPECT_TRUE(leg->IsCapable());
  // IsCapable works from the levels as they are now, so no step is run after writing them; a step
  // could change the levels and blur which one took effect.
  p->ShockLevel = 0.9f;
  EXPECT_FALSE(leg->IsCapable());
  // Shock is cleared first, so that only pain can be the reason for the second refusal.
  p->ShockLevel = 0;
  p->PainLevel = 0.6f;
  EXPECT_FALSE(leg->IsCapable());
}

TEST_F(PersonFixture, ShotToTheHeadKillsAndIsCounted) {
  game::PersonBehaviour* a = Spawn("Human", {-2, 1.05f});
  game::PersonBehaviour* b = Spawn("Human", {2, 1.05f});
  game::PersonBehaviour* c = Spawn("Human", {6, 1.05f});
  // Shot just like the others but left out of the statistics: three people die and the count must
  // be 2. Its dead flag also stays clear, so IsAlive is the test to use for a person like this.
  c->CountDeathAsStat = false;
  RunSeconds(1);
  for (game::PersonBehaviour* p : {a, b, c}) {
    game::LimbBehaviour* head = p->Head.Get();
    head->gameObject().SendMessage(game::msg::Shot,
                                   game::Shot({-1, 0}, head->transform().position().xy(), 20));
    EXPECT_LE(head->Health, 0);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_GE(p->AdrenalineLevel, 1);
  }
  // The shot itself ends life, but the death is counted and the dead flag set by the frame that
  // follows.
  world.scene.RunFrames(1);
  EXPECT_EQ(game::StatManager::GetInt(game::Stat::BODY_COUNT), 2);
  EXPECT_TRUE(a->dead && b->dead);
  EXPECT_FALSE(c->dead);
  RunSeconds(3);
  EXPECT_EQ(game::StatManager::GetInt(game::Stat::BODY_COUNT), 2) << "a death counts once";
  EXPECT_EQ(a->ActivePose, a->LinkedPose(PoseState::Rest));
  // Pose 6 is a valid index and would be taken by a living person, so getting Rest here shows that
  // death is considered before the override.
  a->OverridePoseIndex = 6;
  world.scene.RunFrames(1);
  EXPECT_EQ(a->ActivePose, a->LinkedPose(PoseState::Rest)) << "the dead rest, override or not";
  EXPECT_LT(a->Consciousness, 0.96f);
}

TEST_F(PersonFixture, AndroidIgnoresSmallBullets) {
  game::PersonBehaviour* p = Spawn("Android");
  RunSeconds(1);
  game::LimbBehaviour* arm = Limb(p, "UpperArm");
  ASSERT_TRUE(arm->IsAndroid);
  EXPECT_EQ(arm->InitialHealth, 140) << "android limbs have double health";
  float before = arm->Health;
  // One below the threshold: at 49 health, numbness and adrenaline must all stay as they were,
  // while the shot of 50 further down gets through.
  arm->gameObject().SendMessage(game::msg::Shot, game::Shot({-1, 0}, arm->transform().position().xy(), 49));
  EXPECT_EQ(arm->Health, before);
  EXPECT_LE(arm->Numbness, 0);
  EXPECT_EQ(p->AdrenalineLevel, 0);
  arm->gameObject().SendMessage(game::msg::Shot, game::Shot({-1, 0}, arm->transform().position().xy(), 50));
  // Even a shot that gets through costs just half the limb's multiplier. With a health of 140 and
  // a multiplier of 1, 139.5 would be left.
  EXPECT_FLOAT_EQ(arm->Health, before - 0.5f * arm->ShotDamageMultiplier);
  EXPECT_EQ(arm->Numbness, 1);
  // A head shot that gets through still does not kill a machine outright.
  game::LimbBehaviour* head = p->Head.Get();
  head->gameObject().SendMessage(game::msg::Shot, game::Shot({-1, 0}, head->transform().position().xy(), 80));
  EXPECT_GT(head->Health, 100);
  EXPECT_TRUE(p->IsAlive());
}

TEST_F(PersonFixture, StabsHurtOnlyWhenTheStabberWounds) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  // The knife drops at x = 5, away from the person. It need not touch anybody, since the stabs are
  // messages that merely name it as the stabber.
  game::PhysicalBehaviour* knife = world.Box({.at = {5, 5}}, "Knife");
  RunSeconds(0.1);
  struct Case {
    bool wounds;
    bool zombie;
  };
  for (Case k : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "wounds " << k.wounds << " zombie " << k.zombie);
    // The zombie case takes the other leg, because the case before it has already halved this
    // one's health.
    game::LimbBehaviour* leg = Limb(p, k.zombie ? "UpperLegFront" : "UpperLeg");
    leg->IsZombie = k.zombie;
    // Cleared for each case, or the rise left by an earlier stab would be taken for this one's.
    p->ShockLevel = p->AdrenalineLevel = 0;
    knife->StabCausesWound = k.wounds;
    float before = leg->Health;
    leg->gameObject().SendMessage(
        game::msg::Stabbed,
        game::Stabbing(knife, leg->PhysicalBehaviour.Get(), {1, 0}, leg->transform().position().xy()));
    if (!k.wounds) {
      EXPECT_EQ(leg->Health, before);
      EXPECT_EQ(p->AdrenalineLevel, 0);
      continue;
    }
    // A wounding stab takes half of what is left, for example 70 to 35, zombie or not.
    EXPECT_FLOAT_EQ(leg->Health, before / 2);
    EXPECT_EQ(p->AdrenalineLevel, 1);
    // Comparing the two truth values checks both directions: the living must feel shock and
    // numbness and a zombie must not, though adrenaline rises for both.
    EXPECT_EQ(p->ShockLevel > 0, !k.zombie);
    EXPECT_EQ(leg->Numbness >= 1, !k.zombie);
    world.scene.RunFrames(1);
    if (k.zombie) {
      EXPECT_EQ(leg->Health, leg->InitialHealth) << "the undead heal at once";
    }
  }
}

TEST_F(PersonFixture, ReadingMuscleStrengthChangesNothingTheStepSettlesNegativeHealth) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  game::LimbBehaviour* arm = Limb(p, "LowerArm");
  // Both values are out of range on purpose. The query has to be checked before the motor call
  // below, which brings the stored health up to 0 and the numbness down to 1.
  arm->Health = -5;
  arm->Numbness = 3;
  EXPECT_FLOAT_EQ(arm->MotorStrength(), 0) << "no health left, no strength";
  EXPECT_FLOAT_EQ(arm->Health, -5) << "a query leaves the stored health alone";
  EXPECT_FLOAT_EQ(arm->Numbness, 3);
  arm->SetMotorStrengthToMuscleStrength();  // play uses the strength: the vitals settle
  EXPECT_FLOAT_EQ(arm->Health, 0);
  EXPECT_FLOAT_EQ(arm->Numbness, 1);
}

TEST_F(PersonFixture, BrokenLimbMovesOnlyUnderCurrent) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  game::LimbBehaviour* arm = Limb(p, "LowerArm");
  auto* joint = arm->Joint.Get();
  // Read before the break, because breaking widens the joint's limits and mending must restore
  // exactly these.
  float lo = joint->lowerLimit(), hi = joint->upperLimit();
  EXPECT_GT(arm->MotorStrength(), 0);
  arm->BreakBone();
  EXPECT_TRUE(arm->Broken);
  EXPECT_EQ(arm->MotorStrength(), 0);
  // Each limit moves halfway to a half turn: an upper limit of 0 would become 90, and a lower one
  // of -120 would become -150.
  EXPECT_FLOAT_EQ(joint->upperLimit(), hi + (180 - hi) / 2) << "a broken joint flops";
  EXPECT_FLOAT_EQ(joint->lowerLimit(), lo + (-180 - lo) / 2);
  // A small charge gives strength back although the bone is still broken.
  arm->PhysicalBehaviour->SetCharge(0.05f);
  EXPECT_GT(arm->MotorStrength(), 0);
  arm->PhysicalBehaviour->SetCharge(0);
  arm->HealBone();
  EXPECT_FALSE(arm->Broken);
  EXPECT_EQ(joint->lowerLimit(), lo);
  EXPECT_EQ(joint->upperLimit(), hi);
}

TEST_F(PersonFixture, ManyShotsInOneStepBurstALimbOnlyWithCrushingOn) {
  for (const char* setting : {"off", "on"}) {
    SCOPED_TRACE(setting);
    engine::Preferences::Main().SetString("crushing", setting);
    game::PersonBehaviour* p = Spawn("Human", {std::string(setting) == "on" ? 3.0f : -3.0f, 1.05f});
    RunSeconds(0.5);
    game::LimbBehaviour* leg = Limb(p, "LowerLeg");
    // Twelve pellets: a burst needs more than five in a step and then a coin toss per pellet.
    for (int i = 0; i < 12; ++i)
      leg->gameObject().SendMessage(game::msg::Shot,
                                    game::Shot({-1, 0}, leg->transform().position().xy(), 1));
    // All twelve pellets arrived before this call, so they count towards one step. With tosses
    // from the sixth pellet on there are seven, and all of them fail about once in 128 tries; the
    // fixed seed makes the result repeat.
    world.scene.RunFrames(3);
    EXPECT_EQ(leg->PhysicalBehaviour->isDisintegrated, std::string(setting) == "on");
  }
  // Preferences are not part of the scene and are not reset by the fixture, so crushing is left on
  // for whichever test runs next.
  engine::Preferences::Main().SetString("crushing", "on");
}

}  // namespace

namespace {

TEST_F(PersonFixture, SlicedLimbComesOffAndDies) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  game::LimbBehaviour* forearm = Limb(p, "LowerArmFront");
  game::LimbBehaviour* upperArm = Limb(p, "UpperArmFront");
  // Checked from both sides, since each limb keeps its own list of neighbours and a cut has to
  // remove the entry from both.
  auto contains = [](game::LimbBehaviour* in, game::LimbBehaviour* what) {
    for (auto& h : in->ConnectedLimbs)
      if (h.Get() == what) return true;
    return false;
  };
  ASSERT_TRUE(contains(forearm, upperArm) && contains(upperArm, forearm));
  forearm->gameObject().SendMessage(game::msg::Slice);
  EXPECT_LE(forearm->Health, 0);
  EXPECT_GE(p->AdrenalineLevel, 1);
  // Health and adrenaline change with the message, but the joint and the links between the limbs
  // are given a little time to go.
  RunSeconds(0.2);
  EXPECT_TRUE(forearm->IsDismembered);
  EXPECT_FALSE(forearm->HasJoint);
  EXPECT_EQ(forearm->gameObject().GetComponent<engine::HingeJoint2D>(), nullptr);
  EXPECT_FALSE(contains(forearm, upperArm) || contains(upperArm, forearm))
      << "blood no longer crosses the cut";
  RunSeconds(3);
  EXPECT_FALSE(forearm->IsConsideredAlive());
  // The hand was never cut itself. It is still joined to the forearm, so the loss has to spread to
  // it while the upper arm on the body's side lives on.
  EXPECT_FALSE(Limb(p, "HandFront")->IsConsideredAlive()) << "what hangs on a severed limb dies with it";
  EXPECT_TRUE(p->IsAlive());
  EXPECT_TRUE(upperArm->IsConsideredAlive());
}

}  // namespace

namespace {

TEST_F(PersonFixture, MirroredPersonStandsWithMirroredLimitsAndPoses) {
  game::PersonBehaviour* p = Spawn("Human", {0, 1.3f});
  game::LimbBehaviour* knee = Limb(p, "LowerLeg");
  // Taken before the flip, which happens before any step has run. Mirroring negates the limits and
  // swaps them, so a range of -120 to 0 would become 0 to 120.
  float lo = knee->Joint->lowerLimit(), hi = knee->Joint->upperLimit();
  engine::Vec3 s = p->transform().localScale();
  p->transform().SetLocalScale({-s.x, s.y, s.z});  // as the catalog mirrors what it spawns
  RunSeconds(0.1);
  EXPECT_EQ(p->AngleOffset, -1);
  EXPECT_EQ(knee->Joint->lowerLimit(), -hi);
  EXPECT_EQ(knee->Joint->upperLimit(), -lo);
  EXPECT_EQ(knee->originalJointLimits, engine::Vec2(-hi, -lo));
  RunSeconds(10);
  EXPECT_TRUE(p->IsAlive());
  // Just x was negated, so the y scale is still positive and gives the height as usual.
  EXPECT_GT(p->Head->transform().position().y, 0.8f * p->transform().localScale().y * 1.9f);
  for (auto& h : p->Limbs) EXPECT_FALSE(h->Broken) << h->gameObject().name;
  p->OverridePoseIndex = static_cast<int>(game::PoseState::Sitting);
  RunSeconds(3);
  EXPECT_GT(Limb(p, "LowerLeg")->Joint->jointAngle(), 45) << "the knee bends the mirrored way";
}

}  // namespace

namespace {

TEST_F(PersonFixture, StatusMarkerShowsHealthAndDeathWhileTheDisplayIsOn) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(0.5);
  game::LimbBehaviour* arm = Limb(p, "UpperArm");
  EXPECT_FALSE(arm->myStatus) << "made when the display first shows it";

  world.global->ShowLimbStatus = true;
  world.scene.RunFrames(1);
  engine::GameObject* marker = arm->myStatus.Get();
  ASSERT_NE(marker, nullptr);
  auto* status = marker->GetComponent<game::LimbStatusBehaviour>();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(marker->parent(), nullptr) << "the marker floats free of the limb";
  EXPECT_TRUE(status->Icon->enabled());
  EXPECT_NEAR((marker->transform().position().xy() - arm->transform().position().xy()).Length(), 0, 1e-4f);
  arm->Health = arm->InitialHealth / 2;
  // Without this the limb could heal during the frame, and the bar would no longer show exactly
  // half.
  arm->RegenerationSpeed = 0;
  world.scene.RunFrames(1);
  float w = status->Bar->transform().localScale().x;
  // A full bar is 9/35 wide, about 0.257. Half health brings it to about 0.129, and the blood flow
  // scales that further.
  EXPECT_NEAR(w, 9.0f / 35 / 2 * arm->BloodFlow(), 1e-4f);
  // Moving the centre by half the lost width holds the left edge at -9/70: with a width of 0.129
  // the centre sits near -0.064.
  EXPECT_NEAR(status->Bar->transform().localPosition().x, (w - 9.0f / 35) / 2, 1e-4f)
      << "shrinks from the right";

  arm->Health = 0;
  world.scene.RunFrames(1);
  EXPECT_EQ(status->Icon->sprite, status->DeadSprite);
  EXPECT_FALSE(status->Bar->enabled());

  world.global->ShowLimbStatus = false;
  world.scene.RunFrames(1);
  EXPECT_FALSE(status->Icon->enabled());
  EXPECT_EQ(arm->myStatus.Get(), marker) << "kept, hidden, once made";

  // Inspect in a limb's menu shows the display for its person alone, until stopped.
  game::PersonBehaviour* other = Spawn("Human", {3, 1.05f});
  world.scene.RunFrames(1);
  game::LimbBehaviour* otherArm = Limb(other, "UpperArm");
  // The menu comes from the lower leg while the checks look at the upper arm's marker, which shows
  // that inspecting covers the whole person.
  auto* menu = Limb(p, "LowerLeg")->PhysicalBehaviour->ContextMenuOptions.Get();
  ASSERT_NE(menu, nullptr);
  const game::ContextMenuButton* inspect = menu->Find("inspectLimb");
  const game::ContextMenuButton* stop = menu->Find("stopInspecting");
  ASSERT_TRUE(inspect && stop);
  EXPECT_TRUE(inspect->Offered());
  EXPECT_FALSE(stop->Offered());
  inspect->Press();
  world.scene.RunFrames(1);
  EXPECT_TRUE(status->Icon->enabled()) << "every limb of the inspected person";
  EXPECT_FALSE(otherArm->myStatus) << "nobody else's";
  EXPECT_FALSE(inspect->Offered());
  EXPECT_TRUE(stop->Offered());
  stop->Press();
  world.scene.RunFrames(1);
  EXPECT_FALSE(status->Icon->enabled());

  // A handle turns false once its object is gone, so it can be tested after the destruction, when
  // the raw marker pointer may no longer be used.
  engine::Handle<engine::GameObject> kept(marker);
  world.scene.Destroy(&p->gameObject());
  world.scene.RunFrames(1);
  EXPECT_FALSE(kept) << "markers go with their limbs";
}

}  // namespace

namespace {

TEST_F(PersonFixture, JointHeldPastItsLimitBreaksTheBoneOnTheTenthStep) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  game::LimbBehaviour* knee = Limb(p, "LowerLeg");
  knee->BreakingThreshold = 4.5f;
  // Standing for a second may have left some stress, and the step count below holds only from
  // zero.
  knee->jointStress = 0;
  // The joint as it stands is 6 degrees past a recorded upper limit.
  float angle = knee->Joint->jointAngle();
  // The recorded limits are moved and the joint's own are not, so the physics does not push the
  // knee back and the excess stays near 6 degrees.
  knee->originalJointLimits = {angle - 90, angle - 6};
  for (int step = 1; step <= 10; ++step) {
    // Tested before each step, so the last pass proves that nine steps were not enough.
    ASSERT_FALSE(knee->Broken) << "broke early, on step " << step;
    world.scene.RunFrames(1, 0.02);  // one physics step
  }
  EXPECT_TRUE(knee->Broken);
  // The figures fit a gain of 0.5 a step followed by a decay to 0.982 of the sum. The ninth step
  // then peaks at about 4.19, under the threshold of 4.5, and the tenth at 4.61.
  EXPECT_NEAR(knee->jointStress, 4.614f * 0.982f, 0.005f) << "4.61 when it broke, then the step's decay";
  world.scene.RunFrames(1, 0.02);
  EXPECT_NEAR(knee->jointStress, 4.614f * 0.982f, 0.005f) << "a broken bone's stress is left as it was";
}

TEST_F(PersonFixture, LimbsOfferBoneAndAnimationButtons) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(0.5);
  game::LimbBehaviour* arm = Limb(p, "UpperArm");
  auto* menu = arm->PhysicalBehaviour->ContextMenuOptions.Get();
  ASSERT_NE(menu, nullptr);
  const game::ContextMenuButton* bone = menu->Find("breakBones");
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->LabelNow(), "Break bone");
  // One button does both jobs: what it does and the label it shows depend on whether the bone is
  // broken at that moment.
  bone->Press();
  EXPECT_TRUE(arm->Broken);
  EXPECT_EQ(bone->LabelNow(), "Mend bone");
  bone->Press();
  EXPECT_FALSE(arm->Broken);

  const game::ContextMenuButton* clear = menu->Find("clearOverride");
  const game::ContextMenuButton* sit = menu->Find("startSit");
  ASSERT_TRUE(clear && sit);
  EXPECT_FALSE(clear->Offered());
  EXPECT_TRUE(sit->Offered());
  sit->Press();
  // Seven is the index of the sitting pose, and -1 further down means no override. The reset
  // button is offered only while an override is set.
  EXPECT_EQ(p->OverridePoseIndex, 7);
  EXPECT_FALSE(sit->Offered());
  EXPECT_TRUE(clear->Offered());
  EXPECT_EQ(clear->LabelWhenMultipleAreSelected, "Reset all animations");
  clear->Press();
  EXPECT_EQ(p->OverridePoseIndex, -1);
  for (const char* id : {"inspectLimb", "startStumbling", "startWalking", "startProtect"})
    EXPECT_NE(menu->Find(id), nullptr) << id;
}

}  // namespace

namespace {

// The person runs its limbs' steps and frames itself while it is enabled, and their own hooks
// run them otherwise: either way each limb's step and frame run once, and a limb destroyed in
// between is simply left out.
TEST_F(PersonFixture, EachLimbStepsOnceAStepWhoeverRunsIt) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  game::LimbBehaviour* knee = Limb(p, "LowerLeg");
  game::LimbBehaviour* elbow = Limb(p, "LowerArm");
  auto oneStep = [&](const char* when) {
    SCOPED_TRACE(when);
    for (game::LimbBehaviour* l : {knee, elbow}) {
      // Starting from 1, a single pass leaves 0.982 and a double one about 0.964. Numbness
      // likewise falls from 0.5 to 0.499 or 0.498, so a limb run twice or not at all is caught.
      l->jointStress = 1;  // decays by 0.982 a step while the joint is within its limits
      l->Numbness = 0.5f;  // wears off by a twentieth of the frame's time
      // Limits this wide add no stress, which leaves the decay as the only change.
      l->originalJointLimits = {-1000, 1000};
    }
    world.scene.RunFrames(1, 0.02);
    for (game::LimbBehaviour* l : {knee, elbow}) {
      EXPECT_NEAR(l->jointStress, 0.982f, 1e-5f) << l->gameObject().name;
      EXPECT_NEAR(l->Numbness, 0.5f - 0.02f / 20, 1e-5f) << l->gameObject().name;
    }
  };
  oneStep("the person runs its limbs");
  p->SetEnabled(false);
  oneStep("the limbs run themselves");
  p->SetEnabled(true);
  oneStep("the person runs them again");
  world.scene.DestroyImmediate(&Limb(p, "Hand")->gameObject());
  oneStep("after a limb was freed");
  // The list keeps its sixteen places and the freed hand leaves an empty handle, so loops over
  // Limbs must skip empty ones once a limb has been destroyed.
  EXPECT_EQ(p->Limbs.size(), 16u);
  EXPECT_EQ(std::count_if(p->Limbs.begin(), p->Limbs.end(), [](const auto& h) { return !h; }), 1);
}

}  // namespace
