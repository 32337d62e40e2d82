#include "PersonFixture.h"

namespace {

using game::PoseState;

TEST_F(PersonFixture, DroppedPersonStandsAndKeepsItsBalance) {
  game::PersonBehaviour* p = Spawn("Human", {0, 1.3f});
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->IsSetUp());
  game::LimbBehaviour* head = p->Head.Get();
  ASSERT_NE(head, nullptr);
  float lowestHead = 100;
  for (int second = 0; second < 30; ++second) {
    RunSeconds(1);
    lowestHead = std::min(lowestHead, head->transform().position().y);
  }
  EXPECT_TRUE(p->IsAlive());
  EXPECT_EQ(p->ActivePose, p->LinkedPose(PoseState::Rest));
  EXPECT_TRUE(p->IsTouchingFloor);
  // Standing: the head stays well above the hips all the time and the body is upright.
  float height = p->transform().localScale().y * 1.9f;
  EXPECT_GT(lowestHead, 0.8f * height) << "the person fell";
  EXPECT_LT(std::fabs(p->BalanceOffset), 0.2f);
  EXPECT_LT(std::fabs(head->transform().position().x), 1.0f) << "it wandered off";
}

}  // namespace
