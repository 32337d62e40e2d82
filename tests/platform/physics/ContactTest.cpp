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

  // Kept awake: a pair whose bodies both sleep has no stays (see the next test).
  auto* body = box->GetComponent<Rigidbody2D>();
  for (int i = 0; i < 60; ++i) {
    body->WakeUp();
    Steps(1);
  }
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
  auto* body = box->GetComponent<Rigidbody2D>();
  auto awakeSteps = [&](int n) {  // resting but kept awake, so the pair stays every step
    for (int i = 0; i < n; ++i) {
      body->WakeUp();
      Steps(1);
    }
  };
  awakeSteps(30);
  ASSERT_GT(early->stays, 0);

  auto* late = box->AddComponent<Recorder>();
  awakeSteps(5);
  EXPECT_EQ(late->begins, 0);  // the contact began before it was there
  EXPECT_EQ(late->stays, 5);

  scene.Destroy(early);
  awakeSteps(5);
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

// A resting pile has nothing to report: once both bodies of a pair sleep (the ground never
// wakes) the pair has no stays, and it reports again as soon as one of them wakes.
TEST_F(PhysicsTest, APairWhoseBodiesSleepHasNoStays) {
  auto* groundRec = Ground()->AddComponent<Recorder>();
  GameObject* low = Box({0, 0.5f});
  GameObject* high = Box({0, 1.5f});
  auto* lowRec = low->AddComponent<Recorder>();
  auto* highRec = high->AddComponent<Recorder>();
  auto* lowBody = low->GetComponent<Rigidbody2D>();
  auto* highBody = high->GetComponent<Rigidbody2D>();
  int step = 0;
  while ((lowBody->IsAwake() || highBody->IsAwake()) && step < 500) {
    Steps(1);
    ++step;
  }
  ASSERT_TRUE(lowBody->IsSleeping() && highBody->IsSleeping());
  ASSERT_GT(lowRec->stays, 0);
  const int lowStays = lowRec->stays, highStays = highRec->stays, groundStays = groundRec->stays;
  Steps(20);
  EXPECT_EQ(lowRec->stays, lowStays);
  EXPECT_EQ(highRec->stays, highStays);
  EXPECT_EQ(groundRec->stays, groundStays);
  EXPECT_TRUE(world->contactEvents().empty());
  EXPECT_EQ(lowRec->ends + highRec->ends, 0) << "sleeping is not parting";

  highBody->WakeUp();  // wakes its island: the whole pile, down to the ground
  Steps(1);
  EXPECT_EQ(highRec->stays, highStays + 1);
  EXPECT_EQ(lowRec->stays, lowStays + 2) << "one stay with the ground, one with the box on top";
  EXPECT_EQ(groundRec->stays, groundStays + 1);
  EXPECT_EQ(highRec->last.otherCollider, low->GetComponent<Collider2D>());
}

// Who listens decides what is built: a class that takes only begins makes no stay events; a
// system asking for a kind gets it for every pair, with the same view a component sees.
class BeginsOnly : public Component {
  SANDBOX_COMPONENT(BeginsOnly)
 public:
  int begins = 0;
  void OnContactBegin(const Collision&) { ++begins; }
};
SANDBOX_DEFINE_COMPONENT(BeginsOnly)
void BeginsOnly::Describe(ClassBuilder<BeginsOnly>& c) { c.On<ContactBegin>(&BeginsOnly::OnContactBegin); }

TEST_F(PhysicsTest, EventArraysHoldWhatSomeoneListensTo) {
  GameObject* ground = Ground();
  GameObject* box = Box({0, 0.6f});
  auto* only = box->AddComponent<BeginsOnly>();
  auto count = [&](ContactPhase phase) {
    int n = 0;
    for (const ContactEvent& e : world->contactEvents()) n += e.phase == phase;
    return n;
  };
  for (int step = 0; step < 50 && only->begins == 0; ++step) Steps(1);
  EXPECT_EQ(only->begins, 1);
  ASSERT_EQ(world->contactEvents().size(), 1u);
  const ContactEvent& begin = world->contactEvents()[0];
  EXPECT_EQ(begin.phase, ContactPhase::Begin);
  EXPECT_FALSE(begin.trigger);
  const Collider2D* boxCollider = box->GetComponent<Collider2D>();
  const Collider2D* groundCollider = ground->GetComponent<Collider2D>();
  EXPECT_TRUE((begin.a == boxCollider && begin.b == groundCollider) ||
              (begin.a == groundCollider && begin.b == boxCollider));
  EXPECT_EQ(begin.view.collider, begin.a.Get());
  EXPECT_GT(begin.view.contactCount, 0);
  Steps(1);
  EXPECT_TRUE(world->contactEvents().empty()) << "nobody takes stays";

  // A system asks for stays; the recorder added later sees the same points from its side.
  world->WantAllEvents(ContactEventBit(ContactPhase::Stay, false));
  auto* rec = box->AddComponent<Recorder>();
  Steps(1);
  ASSERT_EQ(count(ContactPhase::Stay), 1);
  const ContactEvent& stay = world->contactEvents()[0];
  const Collision& boxView = rec->last;
  ASSERT_EQ(boxView.contactCount, stay.view.contactCount);
  const float flip = stay.a == boxCollider ? 1.0f : -1.0f;
  for (int i = 0; i < boxView.contactCount; ++i) {
    EXPECT_EQ(boxView.contacts[i].point, stay.view.contacts[i].point);
    EXPECT_EQ(boxView.contacts[i].normal, stay.view.contacts[i].normal * flip);
    EXPECT_EQ(boxView.contacts[i].normalImpulse, stay.view.contacts[i].normalImpulse);
  }
  scene.Destroy(rec);
  Steps(1);
  EXPECT_EQ(count(ContactPhase::Stay), 1) << "the system still asks";
  world->WantAllEvents(ContactEventBit(ContactPhase::Stay, false), false);
  Steps(1);
  EXPECT_EQ(count(ContactPhase::Stay), 0);
  EXPECT_EQ(only->begins, 1);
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
