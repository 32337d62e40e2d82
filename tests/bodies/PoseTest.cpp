/*
 * These tests cover how a person picks a pose and how its limbs are driven towards it. A pose is
 * chosen from floor contact, speed, shock, wetness and pain unless an override names one, and each
 * limb's motor then turns towards the angle its pose holds. Many tests set these inputs by hand
 * and call the method directly, because a scene step could replace them. The rest check the tables
 * behind the poses: what happens when one is missing, and which parts people from one template
 * share.
 */
#include "PersonFixture.h"
#include "support/LogCapture.h"

namespace {

using game::PoseState;

TEST_F(PersonFixture, PoseChoiceFollowsTheBodysState) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(0.5);
  struct Case {
    bool floor;
    float speed, shock, wetness, pain;
    PoseState current, expected;
  };
  // The floor rows show a gap between two thresholds. At speed 20 a shock of 0.6 gives Protective
  // and 0.1 gives Rest, while 0.3 lies between and keeps the current pose, so a person near a
  // threshold does not flicker.
  const Case cases[] = {
      {true, 20, 0.3f, 0, 0, PoseState::Walking, PoseState::Walking},  // in between: kept
      {true, 20, 0.6f, 0, 0, PoseState::Rest, PoseState::Protective},
      {true, 10, 0.3f, 0, 0, PoseState::Protective, PoseState::Rest},
      {true, 30, 0, 0, 0, PoseState::Rest, PoseState::Protective},
      {true, 20, 0.1f, 0, 0, PoseState::Protective, PoseState::Rest},
      {true, 5, 0, 0, 0.9f, PoseState::Rest, PoseState::WrithingInPain},
      {false, 5, 0, 0, 0, PoseState::Flailing, PoseState::Rest},
      {false, 5, 0, 0.3f, 0, PoseState::Rest, PoseState::Swimming},
      {false, 40, 0, 0, 0, PoseState::Rest, PoseState::Protective},
      {false, 5, 0.6f, 0, 0, PoseState::Rest, PoseState::Protective},
      {false, 90, 0.2f, 0, 0, PoseState::Rest, PoseState::Flailing},
      {false, 90, 0.2f, 0.5f, 0, PoseState::Sitting, PoseState::Sitting},  // falling fast in water: kept
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "floor " << k.floor << " speed " << k.speed << " shock " << k.shock
                                    << " wet " << k.wetness << " pain " << k.pain);
    p->IsTouchingFloor = k.floor;
    p->AverageSpeed = k.speed;
    p->ShockLevel = k.shock;
    p->AverageWetness = k.wetness;
    p->PainLevel = k.pain;
    // The current pose is an input too, since some rows expect it to be kept.
    p->SetPose(p->LinkedPose(k.current));
    EXPECT_EQ(p->ChoosePose(), p->LinkedPose(k.expected));
  }
}

TEST_F(PersonFixture, OverrideIndexesThePoseListAndWraps) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(0.2);
  ASSERT_EQ(p->Poses.size(), 8u);
  for (int s = 0; s < game::kPoseStateCount; ++s)
    EXPECT_EQ(static_cast<int>(p->Poses[static_cast<size_t>(s)].State), s) << "poses are kept in state order";
  p->OverridePoseIndex = 6;
  EXPECT_EQ(p->ChoosePose(), &p->Poses[6]);
  p->Poses.resize(5);
  // Five poses are left, so index 6 wraps to 6 - 5 = 1 instead of reading past the end.
  EXPECT_EQ(p->ChoosePose(), &p->Poses[1]);
}

TEST_F(PersonFixture, OverrideFromTheContextMenuNumbersMakesThePersonSit) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  float standing = p->Head->transform().position().y;
  p->OverridePoseIndex = static_cast<int>(PoseState::Sitting);
  RunSeconds(3);
  EXPECT_EQ(p->ActivePose->State, PoseState::Sitting);
  EXPECT_LT(p->Head->transform().position().y, standing - 0.2f);
  // A limb is active exactly when the chosen pose has an entry for it; the others are not driven
  // by the pose.
  for (auto& h : p->Limbs) EXPECT_EQ(h->IsActiveInCurrentPose, p->ActivePose->Find(h.Get()) != nullptr);
}

TEST_F(PersonFixture, MotorLawPullsHalfwayTowardsRigidityTimesError) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(0.5);
  game::LimbBehaviour* knee = Limb(p, "LowerLeg");
  auto* joint = knee->Joint.Get();
  for (float offset : {1.0f, -1.0f}) {
    SCOPED_TRACE(offset);
    p->AngleOffset = offset;
    game::RagdollPose pose;
    pose.Rigidity = 5;
    game::LimbPose target;
    target.Name = "LowerLeg";
    // Multiplying by the offset stores the angle as an unmirrored pose would hold it, so both
    // passes have the same error of 10 degrees.
    target.Angle = (joint->jointAngle() + 10) * offset;  // 10 degrees ahead of the joint, mirrored or not
    pose.SetAngles({target});
    // The pose finds a limb's target through this lookup, so it has to be built after the angles
    // are set and before the limb moves.
    pose.ConstructDictionary({knee});
    // Running the scene left some motor speed behind, and the law starts from the present speed.
    // The goal is 5 * 10 = 50, so halving the gap gives 25 from zero and then 37.5.
    joint->SetMotorSpeed(0);
    knee->MoveIntoPose(pose, 1, 1);
    EXPECT_NEAR(joint->motorSpeed(), 25, 0.01f);
    knee->MoveIntoPose(pose, 1, 1);
    EXPECT_NEAR(joint->motorSpeed(), 37.5f, 0.01f);
  }
}

TEST(LimbPoseTest, AnimatedTargetsEaseThereAndBack) {
  game::LimbPose lp;
  lp.Animated = true;
  lp.StartAngle = 10;
  lp.EndAngle = 50;
  lp.AnimationDuration = 2;
  // Two seconds out and two back. At 0.5 a quarter of the way out has passed, and easing gives 3 *
  // 0.0625 - 2 * 0.015625 = 0.15625 of the 40 degrees, so 16.25.
  const std::pair<float, float> at[] = {{0, 10}, {1, 30}, {2, 50},
                                        {3, 30}, {4, 10}, {0.5f, 10 + 40 * 0.15625f}};
  for (auto [t, expected] : at) EXPECT_NEAR(lp.EvaluateAngleAt(t), expected, 1e-3f) << "t " << t;
  EXPECT_NEAR(lp.EvaluateAngle(1, 2, 0), 50, 1e-3f);
  lp.Animated = false;
  lp.Angle = -7;
  EXPECT_EQ(lp.EvaluateAngleAt(1.3f), -7);
  EXPECT_EQ(lp.EvaluateAngle(1, 1.3f, 0), -7);
}

TEST_F(PersonFixture, StumblingRunsOnlyWhileLeaningPartWay) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(1);
  game::LimbBehaviour* leg = Limb(p, "UpperLeg");
  ASSERT_TRUE(leg->DoStumble);
  // Checked first, because without these two the cases that expect no stumbling would pass for the
  // wrong reason.
  ASSERT_TRUE(p->ActivePose->ShouldStumble);
  p->IsTouchingFloor = true;
  p->ShockLevel = 0;
  for (auto [balance, expectedStep, drives] :
       {std::tuple{0.2f, 0.0f, false}, std::tuple{0.5f, -0.05f, true}, std::tuple{-0.5f, 0.05f, true},
        std::tuple{1.0f, 0.0f, false}}) {
    SCOPED_TRACE(balance);
    p->BalanceOffset = balance;
    float before = leg->stumbleTime;
    EXPECT_EQ(leg->ApplyPoseOverrides(), drives);
    // The clock runs against the sign of the lean and keeps adding up between cases, so the
    // difference is compared and not the value.
    EXPECT_NEAR(leg->stumbleTime - before, expectedStep, 1e-6f);
  }
  p->ShockLevel = 0.6f;
  // The same lean drove the leg above, so shock alone explains the refusal.
  p->BalanceOffset = 0.5f;
  EXPECT_FALSE(leg->ApplyPoseOverrides()) << "shocked people do not stumble";
}

TEST_F(PersonFixture, MissingPoseIsReportedAndThePersonIsNotSetUp) {
  const engine::Template* human = engine::Resources::LoadTemplate("Prefabs/People/Human");
  ASSERT_NE(human, nullptr);
  // A copy, so that the loaded template keeps all its poses for other people.
  engine::Template broken = *human;
  engine::Value* poses = broken.root.components[0].members.Find("Poses");
  ASSERT_NE(poses, nullptr);
  poses->AsArray().pop_back();  // no Sitting
  // Has to exist before the person is made, or an error logged during creation would be missed.
  testing_support::LogCapture log;
  engine::GameObject* go = world.scene.Instantiate(broken, {0, 1.05f, 0}, 0);
  auto* p = go->GetComponent<game::PersonBehaviour>();
  RunSeconds(0.2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing pose for : Sitting"));
  EXPECT_FALSE(p->IsSetUp());
  EXPECT_EQ(p->ActivePose, nullptr);
}

TEST_F(PersonFixture, LivingThingsAreFoundByTransform) {
  game::PersonBehaviour* p = Spawn();
  EXPECT_EQ(game::AliveBehaviour::Find(p->transform()), p);
  // Serves purely as a key after the person is gone and must not be dereferenced then.
  engine::Transform* t = &p->transform();
  world.scene.Destroy(&p->gameObject());
  world.scene.RunFrames(1);
  EXPECT_EQ(game::AliveBehaviour::AliveByTransform(world.scene).count(t), 0u);
}

TEST_F(PersonFixture, PeopleAreGivenARandomHeightAndDoNotCollideWithThemselves) {
  game::PersonBehaviour* p = Spawn();
  RunSeconds(0.1);
  float k = p->transform().localScale().x;
  // The bounds come to about 1.001 and 1.141, and the 1e-4 allows for rounding.
  EXPECT_GE(k, 1.65f * 0.5f / 0.82397f - 1e-4f);
  EXPECT_LE(k, 1.88f * 0.5f / 0.82397f + 1e-4f);
  auto& physics = world.scene.System<engine::PhysicsWorld>();
  EXPECT_TRUE(physics.GetIgnoreCollision(*Limb(p, "UpperArm")->Collider, *Limb(p, "UpperBody")->Collider));
  EXPECT_TRUE(physics.GetIgnoreCollision(*Limb(p, "Foot")->Collider, *Limb(p, "FootFront")->Collider));
}

}  // namespace

namespace {

TEST_F(PersonFixture, PeopleFromOneTemplateShareTheirPoseTablesButNotTheirLimbs) {
  game::PersonBehaviour* a = Spawn("Human", {-3, 1.05f});
  game::PersonBehaviour* b = Spawn("Human", {3, 1.05f});
  // A template whose rest pose holds the knee elsewhere reads a table of its own.
  engine::Template bent = *engine::Resources::LoadTemplate("Prefabs/People/Human");
  // Poses are kept in state order, so entry 0 is the rest pose.
  engine::Value& rest = bent.root.components[0].members.Find("Poses")->AsArray()[0];
  for (engine::Value& target : rest.Find("Angles")->AsArray())
    if (target.Find("Name")->AsString() == "LowerLeg") target.Set("Angle", 77.0);
  auto* c = world.scene.Instantiate(bent, {9, 1.05f, 0}, 0)->GetComponent<game::PersonBehaviour>();
  RunSeconds(0.1);
  ASSERT_EQ(a->Poses.size(), b->Poses.size());
  // Addresses are compared, not contents: equal ones mean a single table in memory.
  for (size_t i = 0; i < a->Poses.size(); ++i) EXPECT_EQ(&a->Poses[i].Angles(), &b->Poses[i].Angles()) << i;
  EXPECT_NE(&c->Poses[0].Angles(), &a->Poses[0].Angles());
  EXPECT_EQ(&c->Poses[1].Angles(), &a->Poses[1].Angles()) << "the unchanged poses are still shared";
  EXPECT_EQ(c->Poses[0].Find(Limb(c, "LowerLeg"))->Angle, 77);
  EXPECT_NE(a->Poses[0].Find(Limb(a, "LowerLeg"))->Angle, 77);
  // Each person's lookup finds its own limbs only.
  EXPECT_NE(a->Poses[0].Find(Limb(a, "Head")), nullptr);
  EXPECT_EQ(a->Poses[0].Find(Limb(b, "Head")), nullptr);
  // Both lookups lead to the same entry, so changing it for one person would change it for the
  // other as well.
  EXPECT_EQ(b->Poses[0].Find(Limb(b, "Head")), a->Poses[0].Find(Limb(a, "Head"))) << "one entry, shared";
}

}  // namespace
