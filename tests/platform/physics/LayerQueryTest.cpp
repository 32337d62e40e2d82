/*
 * Covers who collides with whom and what queries find. The first tests use the content's layer
 * matrix and drop boxes to see whether they land; the next ones keep single pairs or whole groups
 * of colliders from colliding and destroy members in between. The last two cast rays and overlap
 * shapes against still boxes at known places, so every expected distance and count follows from
 * the geometry.
 */
#include "PhysicsFixture.h"
#include "platform/Layers.h"

namespace physics_test {
namespace {

class LayerTest : public PhysicsTest {
 protected:
  // The matrix is static state shared by all tests in the process, so it is loaded afresh before
  // each test.
  void SetUp() override {
    PhysicsTest::SetUp();
    ASSERT_TRUE(CollisionMatrix::Load());
  }
  // Loading again undoes any CollisionMatrix::Set a test made, which would otherwise leak into
  // tests that use another fixture.
  void TearDown() override { ASSERT_TRUE(CollisionMatrix::Load()); }
  // Where a box dropped on the layer lands on ground of the other layer (or falls through).
  static int L(const char* name) { return Layers::NameToLayer(name); }
};

TEST_F(LayerTest, ContentNamesTheLayersAndTheMatrix) {
  EXPECT_EQ(L("Default"), 0);
  for (const char* n : {"Objects", "Debris", "CollidingDebris", "Bounds", "Water", "UI", "Ragdoll"}) EXPECT_GE(L(n), 0) << n;
  EXPECT_FALSE(CollisionMatrix::Collides(L("Debris"), L("Debris")));
  EXPECT_FALSE(CollisionMatrix::Collides(L("Objects"), L("Debris")));
  EXPECT_TRUE(CollisionMatrix::Collides(L("Debris"), L("Bounds")));
  EXPECT_TRUE(CollisionMatrix::Collides(L("Objects"), L("Objects")));
}

// Each case gets its own column, and all of them run in the same simulation.
TEST_F(LayerTest, MatrixAndIgnoredPairsDecideWhoCollides) {
  struct Case {
    const char* box;
    const char* ground;
    bool ignorePair;
    bool lands;
  };
  const Case cases[] = {
      {"Objects", "Objects", false, true},
      {"Debris", "Bounds", false, true},
      {"Debris", "Objects", false, false},
      {"Objects", "Debris", false, false},
      {"Objects", "Objects", true, false},
  };
  float x = 0;
  std::vector<std::pair<const Case*, GameObject*>> boxes;
  for (const Case& c : cases) {
    // Centre -0.5 and height 1 put the top of the ground at y = 0.
    GameObject* g = Ground({x, -0.5f}, {2, 1}, L(c.ground));
    GameObject* b = Box({x, 1}, 1, {1, 1}, L(c.box));
    if (c.ignorePair) world->IgnoreCollision(*g->GetComponent<Collider2D>(), *b->GetComponent<Collider2D>());
    // The pointer stays valid because the case array outlives this list.
    boxes.push_back({&c, b});
    // Columns are 5 apart and the ground is 2 wide, so no box can touch a neighbour's ground.
    x += 5;
  }
  Steps(50);
  for (auto& [c, b] : boxes) {
    SCOPED_TRACE(std::string(c->box) + " on " + c->ground + (c->ignorePair ? ", ignored" : ""));
    // A box that landed rests at y = 0.5; one that fell through for 1 s is near -3.9. The sign of
    // y tells them apart.
    EXPECT_EQ(b->transform().position().y > 0, c->lands);
  }
}

TEST_F(LayerTest, RunTimeChangesDropExistingContacts) {
  GameObject* g = Ground({0, -0.5f}, {4, 1}, L("Objects"));
  GameObject* a = Box({-1, 1}, 1, {1, 1}, L("Objects"));
  GameObject* b = Box({1, 1}, 1, {1, 1}, L("Objects"));
  // Falling the half unit takes about 0.3 s of these 0.8 s, so both boxes are at rest and in
  // contact before the rules change.
  Steps(40);
  ASSERT_NEAR(a->transform().position().y, 0.5f, 0.02f);
  world->IgnoreCollision(*g->GetComponent<Collider2D>(), *a->GetComponent<Collider2D>());
  // Asked with the colliders the other way round: an ignored pair has no order.
  EXPECT_TRUE(world->GetIgnoreCollision(*a->GetComponent<Collider2D>(), *g->GetComponent<Collider2D>()));
  CollisionMatrix::Set(L("Objects"), L("Objects"), false);
  // A body at rest may be asleep, and a sleeping body is not moved by gravity until it is woken.
  b->GetComponent<Rigidbody2D>()->WakeUp();
  // 0.6 s is enough to drop about 1.8 units, from 0.5 to well below 0.
  Steps(30);
  EXPECT_LT(a->transform().position().y, 0);
  EXPECT_LT(b->transform().position().y, 0);
}

TEST_F(PhysicsTest, DestroyedColliderTakesOnlyItsOwnIgnoredPairs) {
  GameObject* a = Box({-2, 1});
  GameObject* b = Box({0, 1});
  GameObject* c = Box({2, 1});
  auto* ca = a->GetComponent<Collider2D>();
  auto* cb = b->GetComponent<Collider2D>();
  auto* cc = c->GetComponent<Collider2D>();
  world->IgnoreCollision(*ca, *cb);
  world->IgnoreCollision(*ca, *cc);
  world->IgnoreCollision(*cb, *cc);
  world->IgnoreCollision(*cb, *cc, false);  // and taken back
  EXPECT_FALSE(world->GetIgnoreCollision(*cb, *cc));
  scene.Destroy(b);
  // One frame lets the destruction take effect before the pairs are looked at again.
  Steps(1);
  EXPECT_TRUE(world->GetIgnoreCollision(*ca, *cc)) << "a pair without the destroyed one stays";
  // A newcomer starts with no ignored pairs, whatever came before.
  GameObject* d = Box({0, 3});
  EXPECT_FALSE(world->GetIgnoreCollision(*ca, *d->GetComponent<Collider2D>()));
  scene.Destroy(a);
  Steps(1);
  world->IgnoreCollision(*cc, *d->GetComponent<Collider2D>());
  EXPECT_TRUE(world->GetIgnoreCollision(*d->GetComponent<Collider2D>(), *cc));
}

TEST_F(PhysicsTest, GroupOfIgnoringCollidersActsAsEveryPairAndBreaksIntoPairs) {
  // Three boxes stacked in one group fall through one another onto the ground; a fourth,
  // outside the group, lands on top of what lies there.
  GameObject* g = Ground({0, -0.5f}, {6, 1});
  GameObject* boxes[4];
  Collider2D* cs[4];
  for (int i = 0; i < 4; ++i) {
    // Centres at 0.6, 1.8, 3.0 and 4.2 leave gaps of 0.2 between the unit boxes, so nothing
    // touches at the start.
    boxes[i] = Box({0, 0.6f + 1.2f * static_cast<float>(i)});
    cs[i] = boxes[i]->GetComponent<Collider2D>();
  }
  world->IgnoreCollisionsAmong(std::vector<Collider2D*>{cs[0], cs[1], cs[2]});
  EXPECT_TRUE(world->GetIgnoreCollision(*cs[2], *cs[0]));
  EXPECT_FALSE(world->GetIgnoreCollision(*cs[0], *cs[3]));
  EXPECT_FALSE(world->GetIgnoreCollision(*cs[0], *g->GetComponent<Collider2D>()));
  Steps(90);
  // All three end at the same height and overlap fully, which only ignored pairs allow.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(boxes[i]->transform().position().y, 0.5f, 0.05f) << i;
  // The group's top is at y = 1, and half a box more gives 1.5.
  EXPECT_NEAR(boxes[3]->transform().position().y, 1.5f, 0.05f) << "the outsider rests on the group";
  // A collider already in a group joins another pair by pair.
  world->IgnoreCollisionsAmong(std::vector<Collider2D*>{cs[2], cs[3]});
  EXPECT_TRUE(world->GetIgnoreCollision(*cs[2], *cs[3]));
  // Ignoring is not passed on: 0 ignores 2 and 2 ignores 3, yet 0 and 3 still collide.
  EXPECT_FALSE(world->GetIgnoreCollision(*cs[0], *cs[3]));
  // Taking one pair back leaves the group's other pairs ignored.
  world->IgnoreCollision(*cs[0], *cs[1], false);
  EXPECT_FALSE(world->GetIgnoreCollision(*cs[0], *cs[1]));
  EXPECT_TRUE(world->GetIgnoreCollision(*cs[0], *cs[2]));
  EXPECT_TRUE(world->GetIgnoreCollision(*cs[1], *cs[2]));
  EXPECT_TRUE(world->GetIgnoreCollision(*cs[2], *cs[3]));
  // A destroyed member leaves the rest of a group as it was.
  world->IgnoreCollisionsAmong(std::vector<Collider2D*>{cs[0], cs[1]});
  scene.Destroy(boxes[0]);
  Steps(1);
  // Made after the removal, so the newcomer would show any ignored pair left behind by the
  // destroyed box.
  GameObject* e = Box({4, 3});
  EXPECT_FALSE(world->GetIgnoreCollision(*e->GetComponent<Collider2D>(), *cs[1]));
  EXPECT_TRUE(world->GetIgnoreCollision(*cs[1], *cs[2]));
}

TEST_F(PhysicsTest, RaycastsHonourMasksTriggersAndOrder) {
  // Three boxes on layers 8, 9, 10 along +x, and a trigger in front of them.
  GameObject* boxes[3];
  for (int i = 0; i < 3; ++i) {
    // Centres at x = 3, 6 and 9, turned by 0, 45 and 90 degrees.
    boxes[i] = Ground({3.0f + 3 * static_cast<float>(i), 0}, {1, 1}, 8 + i);
    boxes[i]->transform().SetRotation(45.0f * static_cast<float>(i));
  }
  GameObject* zone = Ground({1, 0}, {0.5f, 4}, 11);
  zone->GetComponent<Collider2D>()->SetIsTrigger(true);
  // The queries read the physics world, and no step has run since the objects were placed and
  // turned, so their transforms are pushed over by hand.
  world->SyncTransforms();
  RaycastHit2D hit = world->Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, zone->GetComponent<Collider2D>());
  world->queriesHitTriggers = false;
  hit = world->Raycast({0, 0}, {2, 0});  // any length of direction
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.transform, &boxes[0]->transform());
  // The box at 3 has a half width of 0.5, so its near face is at 2.5. The distance is in world
  // units although the direction passed in has length 2.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  // With no distance given, the fraction is measured against a length of 100000, hence 2.5 /
  // 100000.
  EXPECT_NEAR(hit.fraction * 1e5f, 2.5f, 1e-2f);
  // The mask has a bit for each layer; clearing bit 8 makes the ray pass through the first box.
  hit = world->Raycast({0, 0}, {1, 0}, kInfinity, ~(1u << 8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, boxes[1]->GetComponent<Collider2D>());
  // A unit box turned by 45 degrees reaches half its diagonal, sqrt(0.5) or about 0.707, towards
  // the ray, so the hit is at 5.293.
  EXPECT_NEAR(hit.distance, 6 - std::sqrt(0.5f), 1e-3f) << "the 45 degree box's corner";
  EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 2.0f)) << "short of the first box";
  EXPECT_FALSE(world->Raycast({0, 0}, {-1, 0}));

  RaycastHit2D hits[2];
  // The ray comes from the right, so the boxes at 9 and 6 are the nearest two and fill the buffer;
  // the one at 3 is dropped.
  ASSERT_EQ(world->RaycastAll({20, 0}, {-1, 0}, hits), 2) << "the buffer caps the count";
  EXPECT_EQ(hits[0].collider, boxes[2]->GetComponent<Collider2D>());
  EXPECT_EQ(hits[1].collider, boxes[1]->GetComponent<Collider2D>());
  // Layers 8 and 10 leave out the middle box. The hits are at 20 - 9.5 = 10.5 and 20 - 3.5 = 16.5,
  // nearest first.
  auto all = world->RaycastAll({20, 0}, {-1, 0}, kInfinity, (1u << 8) | (1u << 10));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_LT(all[0].distance, all[1].distance);
  EXPECT_EQ(all[1].collider, boxes[0]->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, OverlapQueriesFindShapesByMaskAndRotation) {
  GameObject* a = Ground({0, 0}, {1, 1}, 8);
  GameObject* b = Ground({3, 0}, {1, 1}, 9);
  Collider2D* found[4] = {};
  EXPECT_EQ(world->OverlapPoint({0.4f, 0.4f}), a->GetComponent<Collider2D>());
  EXPECT_EQ(world->OverlapPoint({0.4f, 0.4f}, 1u << 9), nullptr);
  EXPECT_EQ(world->OverlapPoint({0.6f, 0}), nullptr);
  // The facing sides are at x = 0.5 and 2.5, each 1 away from the centre at 1.5. A radius of 1.1
  // reaches both and 0.9 reaches neither.
  EXPECT_EQ(world->OverlapCircle({1.5f, 0}, 1.1f, found), 2);
  EXPECT_EQ(world->OverlapCircle({1.5f, 0}, 1.1f, found, 1u << 9), 1);
  EXPECT_EQ(found[0], b->GetComponent<Collider2D>());
  EXPECT_EQ(world->OverlapCircle({1.5f, 0}, 0.9f, found), 0);
  // A thin box between them reaches neither lying flat, both turned 90 degrees... and rotated
  // 90 degrees about its centre a long thin box spans the gap.
  EXPECT_EQ(world->OverlapBox({1.5f, 0}, {0.2f, 2.5f}, 0, found), 0);
  // Turned, the long side lies along x and covers 0.25 to 2.75, past both facing sides.
  EXPECT_EQ(world->OverlapBox({1.5f, 0}, {0.2f, 2.5f}, 90, found), 2);
  // The corners may come in either order: here x runs from 2.6 back to 0.4.
  EXPECT_EQ(world->OverlapArea({2.6f, -1}, {0.4f, 1}, found), 2);
  EXPECT_EQ(world->OverlapArea({0.6f, -1}, {2.4f, 1}, found), 0);
  Collider2D* one[1];
  EXPECT_EQ(world->OverlapArea({-5, -5}, {5, 5}, one), 1) << "the buffer caps the count";
  // The collider's own tests.
  auto* ca = a->GetComponent<Collider2D>();
  Vec2 closest = ca->ClosestPoint({2, 0.2f});
  EXPECT_NEAR(closest.x, 0.5f, 0.02f);
  EXPECT_NEAR(closest.y, 0.2f, 0.02f);
  // A point already inside the collider is returned unchanged.
  EXPECT_EQ(ca->ClosestPoint({0.1f, 0.1f}), Vec2(0.1f, 0.1f));
}

}  // namespace
}  // namespace physics_test
