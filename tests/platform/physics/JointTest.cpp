/*
 * Checks joints through the scene as game code would see them: a test hangs or links boxes, runs
 * fixed steps, then compares reactions, angles and positions with values worked out from gravity
 * of 9.81 and steps of 0.02 s. Break reports reach the tests along two paths, the Recorder
 * component on the object and the world's array for the latest step. Other tests write joint
 * settings by member name, take a body down and bring it back, and pass break limits through JSON.
 */
#include "PhysicsFixture.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"

namespace physics_test {
namespace {

// A 10 kg weight hangs from the world by a hinge at its centre (pure force, about 98 N) or is
// welded to the world one unit to the side of its centre (about 98 N and 98 N m).
struct BreakCase {
  const char* name;
  bool weld;
  // Each case leaves at least one limit infinite, so a break can be put down to the other one.
  float breakForce, breakTorque;
  int brokenAfterSteps;  // -1: never within the run
};

class JointBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

// Steps one at a time, so the number of the step in which the break was reported is known exactly.
TEST_P(JointBreakTest, BreaksFromTheReactionAfterAStep) {
  const BreakCase& c = GetParam();
  GameObject* weight = Box({0, 5}, 10);
  auto* rec = weight->AddComponent<Recorder>();
  Joint2D* joint;
  if (c.weld) {
    joint = weight->AddComponent<FixedJoint2D>();
    // The anchor gives gravity a lever of one unit: 10 kg * 9.81 * 1 is about 98 N m, which lies
    // between the 40 and 500 used as torque limits.
    joint->SetAnchor({1, 0});
  } else {
    joint = weight->AddComponent<HingeJoint2D>();
  }
  joint->SetBreakForce(c.breakForce);
  joint->SetBreakTorque(c.breakTorque);
  // The joint may be destroyed while stepping, which would leave the raw pointer dangling; from
  // here on it is reached only through the handle.
  Handle<Joint2D> handle(joint);
  int brokeAt = -1;
  for (int step = 1; step <= 30 && brokeAt < 0; ++step) {
    Steps(1);
    if (rec->jointsBroken) brokeAt = step;
  }
  EXPECT_EQ(brokeAt, c.brokenAfterSteps);
  if (brokeAt > 0) {
    EXPECT_EQ(rec->jointsBroken, 1);
    EXPECT_FALSE(handle) << "a broken joint is destroyed";
    // Systems read the same break from the step's array, until the next step.
    ASSERT_EQ(world->jointBreaks().size(), 1u);
    EXPECT_EQ(world->jointBreaks()[0].object.Get(), weight);
    // With an infinite force limit the torque caused the break, so the force has no finite limit
    // to be compared with.
    if (c.breakForce > 0 && c.breakForce != kInfinity) {
      EXPECT_GT(world->jointBreaks()[0].reactionForce.Length(), c.breakForce);
    }
    // 20 steps are 0.4 s, in which a free body falls about 0.8 units, from 5 to roughly 4.2. The
    // array must be empty by then because it holds the breaks of one step only.
    Steps(20);
    EXPECT_TRUE(world->jointBreaks().empty());
    EXPECT_LT(weight->transform().position().y, 4.5f) << "the weight falls once free";
  } else {
    ASSERT_TRUE(handle);
    // The joint carries the whole weight when nothing moves: 10 * 9.81 = 98.1.
    EXPECT_NEAR(handle->reactionForce().Length(), 98.1f, 3.0f);
    EXPECT_NEAR(weight->transform().position().y, 5.0f, 0.05f);
  }
}

// A torque limit of 0 breaks even a hinge, which carries no torque here, while a limit of 1 holds.
// Zero therefore means breaking at once, not having no limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, JointBreakTest,
    ::testing::Values(BreakCase{"Unlimited", false, kInfinity, kInfinity, -1},
                      BreakCase{"ZeroForce", false, 0, kInfinity, 1},
                      BreakCase{"ZeroTorque", false, kInfinity, 0, 1},
                      BreakCase{"ForceAboveLoad", false, 200, kInfinity, -1},
                      BreakCase{"ForceBelowLoad", false, 50, kInfinity, 1},
                      BreakCase{"TorqueAboveLoad", true, kInfinity, 500, -1},
                      BreakCase{"TorqueBelowLoad", true, kInfinity, 40, 1},
                      BreakCase{"HingeCarriesNoTorque", false, kInfinity, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HingeLimitsAndMotorInDegrees) {
  GameObject* base = Box({0, 0}, 1);
  base->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  GameObject* arm = Box({1, 0}, 1, {2, 0.2f});
  arm->transform().SetRotation(30);
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(base->GetComponent<Rigidbody2D>());
  hinge->SetAnchor({-1, 0});
  // The reference is the angle between the bodies when they were connected, 30 - 0, and the joint
  // angle is counted from it. That is why the joint starts at 0 although the arm is tilted.
  EXPECT_NEAR(hinge->referenceAngle(), 30, 1e-3f);
  EXPECT_NEAR(hinge->jointAngle(), 0, 1e-3f);
  hinge->SetLimits(-45, 20);
  hinge->SetUseLimits(true);
  Steps(150);  // gravity swings it down onto the lower limit
  EXPECT_NEAR(hinge->jointAngle(), -45, 1.0f);
  // Joint angle plus reference gives the arm's own rotation: -45 + 30 = -15.
  EXPECT_NEAR(arm->transform().rotation(), -15, 1.0f);
  hinge->SetUseLimits(false);
  // Gravity on a 1 kg arm about one unit from the hinge asks for some 10 N m, so 1000 lets the
  // motor hold its speed at any angle.
  hinge->SetMaxMotorTorque(1000);
  hinge->SetMotorSpeed(90);
  hinge->SetUseMotor(true);
  Steps(25);
  EXPECT_NEAR(hinge->jointSpeed(), 90, 1.0f);
  // The base is static, so the arm's own angular velocity equals the joint speed.
  EXPECT_NEAR(arm->GetComponent<Rigidbody2D>()->angularVelocity(), 90, 1.0f);
}

TEST_F(PhysicsTest, SliderAndRopeHoldTheirLines) {
  GameObject* slid = Box({0, 3}, 1);
  auto* slider = slid->AddComponent<SliderJoint2D>();
  slider->SetAngle(90);  // a vertical rail through the world
  slider->SetLimits(-1, 1);
  // Gravity pulls the box down the rail to the lower limit: translation -1 from a start at y = 3
  // ends at y = 2.
  slider->SetUseLimits(true);
  GameObject* hung = Box({5, 3}, 1);
  auto* rope = hung->AddComponent<DistanceJoint2D>();
  rope->SetConnectedAnchor({5, 5});
  rope->SetDistance(3);
  // With only a maximum, the box may hang nearer than 3. It starts 2 below the anchor at y = 5,
  // drops freely for one unit and is caught at 5 - 3 = 2.
  rope->SetMaxDistanceOnly(true);
  Steps(100);
  EXPECT_NEAR(slider->jointTranslation(), -1, 0.02f);
  EXPECT_NEAR(slid->transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(slid->transform().position().y, 2, 0.02f);
  // Slack at first (2 units), then taut at 3.
  EXPECT_NEAR(hung->transform().position().y, 2, 0.02f);
}

// Templates and saves name each motor and limit setting; a joint built from them holds to them,
// limits given either way round.
TEST_F(PhysicsTest, MotorAndLimitMembersByNameBuildTheJoint) {
  // Goes through the class's member table rather than the typed setters, and reads each value back
  // at once. A failed ASSERT leaves only this lambda, not the test that called it.
  auto set = [](Component& c, const char* name, Value v) {
    std::string error;
    const MemberInfo* m = c.GetClass().FindMember(name);
    ASSERT_NE(m, nullptr) << name;
    ASSERT_TRUE(m->set(c, v, error)) << name << ": " << error;
    EXPECT_EQ(m->get(c), v) << name;
  };
  GameObject* base = Box({0, 0}, 1);
  base->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  GameObject* arm = Box({1, 0}, 1, {2, 0.2f});
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(base->GetComponent<Rigidbody2D>());
  hinge->SetAnchor({-1, 0});
  set(*hinge, "useLimits", Value(true));
  set(*hinge, "lowerAngle", Value(20.0));
  set(*hinge, "upperAngle", Value(-30.0));
  set(*hinge, "useMotor", Value(true));
  set(*hinge, "motorSpeed", Value(-90.0));
  set(*hinge, "maxMotorTorque", Value(1000.0));
  EXPECT_TRUE(hinge->useLimits() && hinge->useMotor());
  // The limits are kept exactly as given, lower above upper. Only the built joint treats them as
  // the range -30 to 20.
  EXPECT_EQ(hinge->lowerLimit(), 20);
  EXPECT_EQ(hinge->upperLimit(), -30);
  EXPECT_EQ(hinge->motorSpeed(), -90);
  EXPECT_EQ(hinge->maxMotorTorque(), 1000);
  // Rebuild comes after the last member is set, so the joint is made from the whole set.
  hinge->Rebuild();
  // 2 s at -90 degrees per second would turn the arm by 180 degrees, so stopping at -30 shows that
  // the limit holds against the motor.
  Steps(100);  // driven down onto the lower end
  EXPECT_NEAR(hinge->jointAngle(), -30, 1.0f);

  GameObject* slid = Box({5, 3}, 1);
  // Without gravity the motor alone moves the box.
  slid->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* slider = slid->AddComponent<SliderJoint2D>();
  set(*slider, "useMotor", Value(true));
  set(*slider, "motorSpeed", Value(2.0));
  set(*slider, "maxMotorForce", Value(500.0));
  set(*slider, "useLimits", Value(true));
  set(*slider, "lowerTranslation", Value(1.5));
  set(*slider, "upperTranslation", Value(-1.5));
  EXPECT_EQ(slider->maxMotorForce(), 500);
  EXPECT_EQ(slider->upperTranslation(), -1.5f);
  slider->Rebuild();
  // 0.5 s at 2 units per second covers about 1 unit, still short of the limit at 1.5, so the full
  // speed can be measured here.
  Steps(25);
  EXPECT_NEAR(slider->jointSpeed(), 2, 0.05f);
  Steps(50);
  EXPECT_NEAR(slider->jointTranslation(), 1.5f, 0.02f) << "stopped at the far end";
}

TEST_F(PhysicsTest, JointsComeBackWhenTheirBodyIsRebuilt) {
  GameObject* weight = Box({0, 5}, 1);
  auto* hinge = weight->AddComponent<HingeJoint2D>();
  Steps(1);
  ASSERT_TRUE(hinge->isBuilt());
  auto* body = weight->GetComponent<Rigidbody2D>();
  body->SetEnabled(false);
  // Disabling the body takes the joint down with it, though the hinge component itself stays
  // enabled and attached.
  EXPECT_FALSE(hinge->isBuilt());
  body->SetEnabled(true);
  // 0.6 s of free fall would be nearly 1.8 units, so a height still within 0.05 of 5 shows that
  // the hinge really carries the weight again.
  Steps(30);
  EXPECT_TRUE(hinge->isBuilt());
  EXPECT_NEAR(weight->transform().position().y, 5, 0.05f) << "still held where it was";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BreakLimitsSurviveATripThroughJson) {
  GameObject* go = Box({0, 0});
  auto* hinge = go->AddComponent<HingeJoint2D>();
  // Only the torque is set; the force stays at its default, which is infinity. JSON has no number
  // for that, so the trip through text is the hard part.
  hinge->SetBreakTorque(25);
  const ComponentClass& cls = HingeJoint2D::StaticClass();
  Value force = cls.FindMember("breakForce")->get(*hinge);
  Value torque = cls.FindMember("breakTorque")->get(*hinge);
  Value back;
  std::string error;
  ASSERT_TRUE(Value::ParseJson(force.ToJson(), back, error));
  GameObject* other = Box({3, 0});
  auto* copy = other->AddComponent<HingeJoint2D>();
  // A finite value first, so that infinity read back later must have come from the member's setter
  // and not from the default.
  copy->SetBreakForce(1);
  ASSERT_TRUE(cls.FindMember("breakForce")->set(*copy, back, error)) << error;
  ASSERT_TRUE(cls.FindMember("breakTorque")->set(*copy, torque, error)) << error;
  EXPECT_EQ(copy->breakForce(), kInfinity);
  EXPECT_EQ(copy->breakTorque(), 25);
  // Text that names no number is refused with a false return.
  EXPECT_FALSE(cls.FindMember("breakForce")->set(*copy, Value("lots"), error));
}

}  // namespace
}  // namespace physics_test
