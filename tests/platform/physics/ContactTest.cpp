#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "support/Probe.h"

namespace physics_test {
namespace {

// The step on which Box2D itself first reports the same box touching the same ground.
int RawFirstTouchStep(float dropHeight) {
  struct Listener : b2ContactListener {
    int begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
  } listener;
  b2World w(b2Vec2(0, -9.81f));
  w.SetContactListener(&listener);
  b2BodyDef gd;
  gd.position.Set(0, -0.5f);
  b2PolygonShape gs;
  gs.SetAsBox(10, 0.5f);
  w.CreateBody(&gd)->CreateFixture(&gs, 1);
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(0, dropHeight);
  b2PolygonShape bs;
  bs.SetAsBox(0.5f, 0.5f);
  w.CreateBody(&bd)->CreateFixture(&bs, 1);
  for (int i = 1; i < 500; ++i) {
    w.Step(0.02f, 16, 16);
    if (listener.begins) return i;
  }
  return -1;
}

// A fast body meets the ground in Box2D's time-of-impact sub-step, which keeps no impulse in
// the contact; the begin report must still carry the impulse that stopped it.
TEST_F(PhysicsTest, FastImpactBeginCarriesTheStoppingImpulse) {
  Ground();
  GameObject* box = Box({0, 30}, 2);
  auto* rec = box->AddComponent<Recorder>();
  int step = 0;
  while (rec->begins == 0 && step < 500) {
    Steps(1);
    ++step;
  }
  ASSERT_EQ(rec->begins, 1);
  float impulse = 0;
  for (int i = 0; i < rec->first.contactCount; ++i) impulse += rec->first.contacts[i].normalImpulse;
  EXPECT_GT(impulse, 2 * 0.5f * std::fabs(rec->first.relativeVelocity.y)) << "at least half the momentum";
}

TEST_F(PhysicsTest, ContactBeginsOnceStaysEveryStepAndEnds) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>();
  GameObject* box = Box({0, 3}, 2);
  auto* rec = box->AddComponent<Recorder>();

  int raw = RawFirstTouchStep(3);
  ASSERT_GT(raw, 0);
  int step = 0;
  while (rec->begins == 0 && step < 500) {
    Steps(1);
    ++step;
  }
  EXPECT_EQ(step, raw) << "first contact on a different step than Box2D reports it";
  EXPECT_EQ(groundRec->begins, 1);

  // Met at the falling speed, before the solver stopped it: this side minus the ground.
  float fallSpeed = 9.81f * 0.02f * static_cast<float>(step);
  EXPECT_NEAR(rec->first.relativeVelocity.y, -fallSpeed, 0.25f);
  EXPECT_NEAR(groundRec->first.relativeVelocity.y, fallSpeed, 0.25f);
  EXPECT_EQ(rec->first.otherCollider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(rec->first.otherRigidbody, nullptr);
  EXPECT_EQ(groundRec->first.otherRigidbody, box->GetComponent<Rigidbody2D>());

  Steps(60);
  EXPECT_EQ(rec->begins, 1);
  EXPECT_EQ(rec->stays, 60);
  EXPECT_EQ(groundRec->stays, 60);
  // Resting: two corner points on the ground's top, normals from the ground up, and the
  // impulses carry the weight over one step.
  ASSERT_EQ(rec->last.contactCount, 2);
  float impulse = 0;
  for (int i = 0; i < rec->last.contactCount; ++i) {
    const ContactPoint2D& p = rec->last.contacts[i];
    EXPECT_NEAR(p.normal.x, 0, 1e-3f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_NEAR(p.point.y, 0, 0.02f);
    EXPECT_NEAR(std::fabs(p.point.x), 0.5f, 0.02f);
    impulse += p.normalImpulse;
  }
  EXPECT_NEAR(impulse, 2 * 9.81f * 0.02f, 0.02f);
  EXPECT_NEAR(groundRec->last.contacts[0].normal.y, -1, 1e-3f);

  box->transform().SetPosition(Vec3(0, 5, 0));  // lifted by code
  Steps(1);
  EXPECT_EQ(rec->ends, 1);
  EXPECT_EQ(groundRec->ends, 1);
  Steps(3);
  EXPECT_EQ(rec->ends, 1);
  EXPECT_EQ(rec->stays, 60);
}

// The physics layer remembers which components of an object listen; that memory must follow
// components coming, going and turning out not to listen.
TEST_F(PhysicsTest, ReportsFollowListenersAddedAndRemovedWhileResting) {
  Ground();
  GameObject* box = Box({0, 0.6f}, 1);
  box->AddComponent<testing_support::Quiet>();  // hears nothing; must not hide the others
  auto* early = box->AddComponent<Recorder>();
  Steps(30);
  ASSERT_GT(early->stays, 0);

  auto* late = box->AddComponent<Recorder>();
  Steps(5);
  EXPECT_EQ(late->begins, 0);  // the contact began before it was there
  EXPECT_EQ(late->stays, 5);

  scene.Destroy(early);
  Steps(5);
  EXPECT_EQ(late->stays, 10);
  box->transform().SetPosition(Vec3(0, 5, 0));
  Steps(1);
  EXPECT_EQ(late->ends, 1);
}

TEST_F(PhysicsTest, ReportsReachTheBodyObjectOfAChildCollider) {
  Ground();
  GameObject* body = scene.CreateObject("Body");
  body->transform().SetPosition(Vec3(0, 2, 0));
  body->AddComponent<Rigidbody2D>();
  auto* bodyRec = body->AddComponent<Recorder>();
  GameObject* part = scene.CreateObject("Part", body);
  part->transform().SetLocalPosition(Vec3(0, -0.5f, 0));
  auto* partCollider = part->AddComponent<CircleCollider2D>();
  auto* partRec = part->AddComponent<Recorder>();
  EXPECT_EQ(partCollider->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
  Steps(100);
  EXPECT_EQ(partRec->begins, 1);
  EXPECT_EQ(bodyRec->begins, 1);
  EXPECT_EQ(bodyRec->first.collider, partCollider);
  // The circle hangs half a unit below the body's origin and rests on the ground at y = 0.
  EXPECT_NEAR(body->transform().position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, TriggersEnterStayAndExit) {
  GameObject* zone = scene.CreateObject("Zone");
  auto* zoneCollider = zone->AddComponent<BoxCollider2D>();
  zoneCollider->SetSize({4, 1});
  zoneCollider->SetIsTrigger(true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  GameObject* ball = scene.CreateObject("Ball");
  ball->transform().SetPosition(Vec3(0, 2, 0));
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody2D>();
  auto* ballRec = ball->AddComponent<Recorder>();
  Steps(150);  // falls through the zone and out below
  EXPECT_EQ(zoneRec->triggerBegins, 1);
  EXPECT_EQ(zoneRec->triggerEnds, 1);
  EXPECT_GT(zoneRec->triggerStays, 2);
  EXPECT_EQ(ballRec->triggerBegins, 1);
  EXPECT_EQ(ballRec->triggerEnds, 1);
  EXPECT_EQ(ballRec->lastTrigger, zoneCollider);
  EXPECT_EQ(ballRec->begins, 0) << "a trigger is not a contact";
  EXPECT_LT(ball->transform().position().y, -1.0f) << "a trigger does not stop anything";
}

TEST_F(PhysicsTest, BodiesMadeAndDestroyedInsideReportsAreSafe) {
  Ground();
  GameObject* a = Box({-2, 1});
  GameObject* b = Box({2, 1});
  auto* ra = a->AddComponent<Recorder>();
  auto* rb = b->AddComponent<Recorder>();
  Handle<GameObject> aliveA(a), spawned;
  // One destroys itself at once; the other spawns a new body and destroys the ground.
  ra->onBegin = [&](const Collision&) { scene.DestroyImmediate(a); };
  rb->onBegin = [&](const Collision& c) {
    GameObject* n = Box({2, 4});
    spawned = n;
    scene.DestroyImmediate(&c.otherCollider->gameObject());
  };
  Steps(100);
  EXPECT_FALSE(aliveA);
  ASSERT_TRUE(spawned);
  EXPECT_LT(b->transform().position().y, -1.0f) << "the ground went, so the box fell on";
  EXPECT_NEAR(spawned->transform().position().y, b->transform().position().y + 3, 0.6f);
}

}  // namespace
}  // namespace physics_test
