/*
 * Checks how charge on bodies leaks away, passes through contact, jumps as sparks and spreads
 * within one compound object. Most tests call a single PhysicalBehaviour method, with a hand-built
 * Collision where a contact is needed, so the expected numbers do not hang on the solver; one test
 * lets the scene make real contacts instead. In each test the scene ticks once after the parts are
 * made and before their charge is set.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsTestWorld.h"
#include "platform/physics/Collider2D.h"
#include "world/Messages.h"

using namespace engine;
using namespace game;

namespace {

// Parts keep only a pointer to their material, so it lives in a static that outlasts each test. It
// is shared and must not be changed by a test.
const PhysicalProperties& Conductor() {
  static PhysicalProperties m = [] {
    PhysicalProperties p;
    p.Conducting = true;
    return p;
  }();
  return m;
}

struct Charge : ::testing::Test, testing_support::PhysicsTestWorld {
  void SetUp() override { scene.MakeActive(); }
  PhysicalBehaviour* Part(Vec2 at, bool conducting, const char* name = "part", GameObject* parent = nullptr) {
    PhysicalBehaviour* p = Box({.at = at}, name);
    if (parent) p->transform().SetParent(&parent->transform(), true);
    p->Properties = conducting ? &Conductor() : &testing_support::PlainMaterial();
    return p;
  }
  // One side's view of a contact with the other, as the physics layer reports it.
  static Collision Between(PhysicalBehaviour& self, PhysicalBehaviour& other) {
    // The plain fields describe the reporting side and the "other" fields the body it touches, so
    // swapping the arguments gives the opposite body's report. The contact point is simply midway
    // between the two centres.
    Collision c;
    c.collider = self.colliders[0].Get();
    c.otherCollider = other.colliders[0].Get();
    c.rigidbody = self.rigidbody.Get();
    c.otherRigidbody = other.rigidbody.Get();
    c.contactCount = 1;
    c.contacts[0].point = (self.transform().position().xy() + other.transform().position().xy()) * 0.5f;
    return c;
  }
};

TEST_F(Charge, LeaksFivePercentAStepAndForcedNoChargeReadsZero) {
  PhysicalBehaviour* p = Part({}, false);
  PhysicalBehaviour* dead = Part({5, 0}, true);
  dead->ForceNoCharge = true;
  scene.Tick(1.0 / 60);
  p->SetCharge(100);
  p->OnPhysicsStep();
  EXPECT_NEAR(p->Charge(), 95, 1e-3);
  // One step has already run, so these 13 make 14: 100 x 0.95^14 is about 48.8, between the two
  // bounds.
  for (int i = 1; i < 14; ++i) p->OnPhysicsStep();
  EXPECT_LT(p->Charge(), 50);
  EXPECT_GT(p->Charge(), 48);

  dead->gameObject().SendMessage(msg::Shocked, Zap{});
  EXPECT_EQ(dead->Charge(), 0);
  dead->OnPhysicsStep();
  dead->ForceNoCharge = false;
  EXPECT_EQ(dead->Charge(), 0) << "zeroed by the step, not only hidden";
  scene.RunFrames(2);
  EXPECT_FALSE(dead->dirtyCharged);

  // Read afresh, because the frames run above may have changed the charge since the last check.
  const float before = p->Charge();
  p->gameObject().SendMessage(msg::Shocked, Zap{});
  EXPECT_NEAR(p->Charge(), before + scene.time().deltaTime * 25, 1e-4);
}

TEST_F(Charge, FlowsFromHigherToLowerBetweenTouchingConductors) {
  // The lower side gains four fifths of the difference and the higher side loses nothing: 10
  // against 30 becomes 10 + 0.8 x 20 = 26, with 30 unchanged. A part that does not conduct gains
  // nothing.
  struct Case {
    float a, b;
    bool bConducts;
    float aAfter, bAfter;
  } cases[] = {{10, 0, true, 10, 8}, {10, 30, true, 26, 30}, {40, 0, false, 40, 0}, {0, 0, true, 0, 0}};
  for (const Case& c : cases) {
    PhysicalBehaviour* a = Part({0, 0}, true);
    PhysicalBehaviour* b = Part({0.9f, 0}, c.bConducts);
    scene.Tick(1.0 / 60);
    a->SetCharge(c.a);
    b->SetCharge(c.b);
    // Each side handles its own report; only the higher one gives.
    a->ChargeConduct(Between(*a, *b));
    b->ChargeConduct(Between(*b, *a));
    EXPECT_NEAR(a->Charge(), c.aAfter, 1e-4) << c.a << " vs " << c.b;
    EXPECT_NEAR(b->Charge(), c.bAfter, 1e-4) << c.a << " vs " << c.b;
    // The next pair is created at the same places, so this one has to be gone first.
    scene.DestroyImmediate(&a->gameObject());
    scene.DestroyImmediate(&b->gameObject());
  }
}

TEST_F(Charge, OnlyActualContactCarriesChargeInTheWorld) {
  auto pair = [&](float gap) {
    PhysicalBehaviour* a = Part({0, 0}, true, "a");
    PhysicalBehaviour* b = Part({1 + gap, 0}, true, "b");
    scene.Tick(1.0 / 60);
    for (PhysicalBehaviour* p : {a, b}) p->rigidbody->SetGravityScale(0);
    b->rigidbody->SetVelocity({-1, 0});  // pressed against a, or drifting in the gap
    // At speed 1, 20 ticks of 1/60 move b about a third of a unit, so a gap of 3 stays open
    // throughout. The charge on a is topped up before each tick because it leaks.
    for (int i = 0; i < 20; ++i) {
      a->SetCharge(100);
      scene.Tick(1.0 / 60);
    }
    float got = b->Charge();
    scene.DestroyImmediate(&a->gameObject());
    scene.DestroyImmediate(&b->gameObject());
    return got;
  };
  EXPECT_GT(pair(0), 20);
  EXPECT_EQ(pair(3), 0);
}

TEST_F(Charge, SparksJumpLargeDifferencesFromTheHigherSideOnly) {
  // A difference of 80 sparks and one of 10 does not; without conduction on the low side even 80
  // does nothing. A spark lifts the low side to the full charge of the high one, which keeps its
  // own.
  struct Case {
    float high, low;
    bool lowConducts;
    bool sparks;
  } cases[] = {{100, 20, true, true}, {30, 20, true, false}, {100, 20, false, false}};
  for (const Case& c : cases) {
    PhysicalBehaviour* hi = Part({0, 0}, true, "hi");
    PhysicalBehaviour* lo = Part({1, 0}, c.lowConducts, "lo");
    scene.Tick(1.0 / 60);
    // Clears whatever motion the tick gave it, so the velocity checked below comes from the spark
    // alone.
    lo->rigidbody->SetVelocity({});
    hi->SetCharge(c.high);
    lo->SetCharge(c.low);
    lo->ChargeArc(Between(*lo, *hi));  // the lower side never acts
    EXPECT_EQ(hi->Charge(), c.high);
    hi->ChargeArc(Between(*hi, *lo));
    EXPECT_EQ(lo->Charge(), c.sparks ? c.high : c.low) << c.high << " to " << c.low;
    EXPECT_EQ(hi->Charge(), c.high);
    EXPECT_EQ(scene.Find("BigZap") != nullptr, c.sparks);
    if (c.sparks) {
      // Impulse 16 along the line between them, on mass 1.
      EXPECT_NEAR(lo->rigidbody->velocity().x, 16, 1e-3);
      EXPECT_NEAR(lo->rigidbody->velocity().y, 0, 1e-3);
      // The next case looks for the effect by name and would otherwise find this one.
      scene.DestroyImmediate(scene.Find("BigZap"));
    }
    scene.DestroyImmediate(&hi->gameObject());
    scene.DestroyImmediate(&lo->gameObject());
  }
}

TEST_F(Charge, SharedWithinOneCompoundObjectOnly) {
  // The crate is nearer to the arm than the leg is, 1 unit against about 1.12, but has no common
  // parent with it. Sharing therefore has to follow the hierarchy and not the distance.
  GameObject* person = scene.CreateObject("Person");
  PhysicalBehaviour* arm = Part({0, 0}, true, "arm", person);
  PhysicalBehaviour* leg = Part({0.5f, -1}, true, "leg", person);
  PhysicalBehaviour* crate = Part({1, 0}, true, "crate");
  scene.Tick(1.0 / 60);
  arm->SetCharge(60);
  global->chunksUpToDate = false;
  arm->AffectSurroundings();
  EXPECT_NEAR(leg->Charge(), 33, 1e-4);
  EXPECT_EQ(crate->Charge(), 0) << "separate objects never share this way";
}

}  // namespace
