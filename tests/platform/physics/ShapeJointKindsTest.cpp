/*
 * Tries the rounded shapes and the remaining joints against results that can be worked out by
 * hand. The first test reads outlines through bounds, point tests and a ray; the second sets up a
 * spring, a driven wheel and a friction joint far apart in one scene and checks all three after
 * the same 2 s.
 */
#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, CapsulesAndEdgesHaveTheirOutlines) {
  GameObject* tall = scene.CreateObject("Tall");
  auto* capsule = tall->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({1, 3});
  Bounds2D b = capsule->bounds();
  EXPECT_NEAR(b.size().x, 1, 0.03f);
  EXPECT_NEAR(b.size().y, 3, 0.03f);
  // The end is a half circle of radius 0.5 round (0, 1). This point is 0.45 from that centre; the
  // next one, at (0.45, 1.45), is about 0.64 away.
  EXPECT_TRUE(capsule->OverlapPoint({0, 1.45f})) << "the rounded end";
  EXPECT_FALSE(capsule->OverlapPoint({0.45f, 1.45f})) << "outside the rounding";
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  capsule->SetSize({3, 1});
  // The scale stretches x only: 3 * 2 = 6 wide, while the height stays 1.
  tall->transform().SetLocalScale(Vec3(2, 1, 1));
  Steps(1);
  b = capsule->bounds();
  EXPECT_NEAR(b.size().x, 6, 0.03f);
  EXPECT_NEAR(b.size().y, 1, 0.03f);

  GameObject* floor = scene.CreateObject("Floor");
  floor->transform().SetPosition(Vec3(10, 0, 0));
  auto* edge = floor->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{-2, 0}, {0, 1}, {2, 0}});
  edge->SetEdgeRadius(0.25f);
  // Three points make two segments, so at least two shapes.
  EXPECT_GE(edge->shapeCount(), 2);
  world->SyncTransforms();
  RaycastHit2D hit = world->Raycast({10, 5}, {0, -1});
  ASSERT_TRUE(hit);
  // The middle point is the peak at height 1, and the radius of 0.25 adds to it.
  EXPECT_NEAR(hit.point.y, 1.25f, 0.03f) << "the radius thickens the line";
}

TEST_F(PhysicsTest, SpringWheelAndFrictionJointsAct) {
  // A 1 kg weight on a stiff, damped spring settles a little below the rest length.
  GameObject* weight = Box({0, 5}, 1, {0.5f, 0.5f});
  auto* spring = weight->AddComponent<SpringJoint2D>();
  spring->SetConnectedAnchor({0, 7});
  // The weight starts exactly 2 below the anchor, so the spring is unloaded at first and gravity
  // alone stretches it.
  spring->SetDistance(2);
  spring->SetFrequency(3);
  spring->SetDampingRatio(1);
  // A driven wheel on a chassis held to the world.
  GameObject* chassis = Box({10, 5}, 1);
  chassis->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  GameObject* wheelObject = scene.CreateObject("Wheel");
  wheelObject->transform().SetPosition(Vec3(10, 4, 0));
  wheelObject->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  auto* wheelBody = wheelObject->AddComponent<Rigidbody2D>();
  auto* wheel = chassis->AddComponent<WheelJoint2D>();
  // One unit below the chassis centre at y = 5 is the wheel's own centre at y = 4.
  wheel->SetAnchor({0, -1});
  wheel->SetConnectedBody(wheelBody);
  wheel->SetMaxMotorTorque(100);
  wheel->SetMotorSpeed(-180);
  wheel->SetUseMotor(true);
  // A puck on a friction joint to the world loses its speed with no gravity at all.
  GameObject* puck = Box({20, 5}, 1);
  auto* puckBody = puck->GetComponent<Rigidbody2D>();
  puckBody->SetGravityScale(0);
  puckBody->SetVelocity({3, 0});
  auto* friction = puck->AddComponent<FrictionJoint2D>();
  friction->SetMaxForce(5);
  Steps(100);
  float k = (2 * kPi * 3) * (2 * kPi * 3);  // stiffness for 3 Hz and 1 kg
  // Stiffness is mass * (2 pi f)^2, about 355, so the sag is 9.81 / 355, or roughly 0.028 units.
  EXPECT_NEAR(weight->transform().position().y, 5 - 9.81f / k, 0.02f);
  // The chassis is static, so the wheel's own spin and the joint speed are the same number.
  EXPECT_NEAR(wheelBody->angularVelocity(), -180, 2);
  EXPECT_NEAR(wheel->jointSpeed(), -180, 2);
  EXPECT_NEAR(wheelObject->transform().position().x, 10, 0.01f);
  EXPECT_NEAR(puckBody->velocity().x, 0, 1e-3f);
  // Stopping distance is v^2 / (2a) = 9 / 10 = 0.9, reached after 3 / 5 = 0.6 s, well within the
  // run.
  EXPECT_NEAR(puck->transform().position().x, 20 + 3 * 3 / (2 * 5.0f), 0.05f) << "decelerated at 5 units/s^2";
}

}  // namespace
}  // namespace physics_test
