/*
 * Checks the world object's bookkeeping: which objects it holds, how they are found by chunk or
 * transform, and how pause, slow motion, interface blockers and limb status change its state.
 * Objects are spawned first and registered by the next scene tick, which also rebuilds the chunks,
 * so a test ticks before it looks anything up. Time scale changes are likewise spread over ticks,
 * while blockers and limb status answer at once.
 */
#include <gtest/gtest.h>

#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "world/Global.h"

using namespace engine;
using namespace game;

namespace {

// The scene must stay declared above the pointer, whose initializer creates its object in that
// scene.
struct World : ::testing::Test {
  Scene scene;
  Global* global = scene.CreateObject("World")->AddComponent<Global>();

  static PhysicalBehaviour* WithMaterial(PhysicalBehaviour* p) {
    // Static, so the shared properties outlive each test's scene and the objects pointing at them.
    static PhysicalProperties plain;
    p->Properties = &plain;
    p->SpawnSpawnParticles = false;
    return p;
  }
  PhysicalBehaviour* Spawn(Vec2 at) {
    GameObject* go = scene.CreateObject("thing");
    go->transform().SetPosition(at);
    return WithMaterial(go->AddComponent<PhysicalBehaviour>());
  }
};

TEST(Chunks, BordersBelongToTheEvenChunk) {
  struct Case {
    // The expected values fit a division by 5 with halves rounded to the even number: 7.5 / 5 =
    // 1.5 gives 2, and 12.5 / 5 = 2.5 also gives 2. Rounding halves away from zero would give 3
    // there.
    float x;
    int chunk;
  } cases[] = {{2.5f, 0}, {7.5f, 2}, {-2.5f, 0}, {12.5f, 2}, {2.6f, 1}, {-7.5f, -2}, {-12.5f, -2}, {0, 0}};
  for (auto& c : cases) EXPECT_EQ(Global::GetChunkOf(Vec2(c.x, c.x)), (ChunkKey{c.chunk, c.chunk})) << c.x;
}

TEST_F(World, NearMeansTheSameChunkOnly) {
  PhysicalBehaviour* a = Spawn({2.45f, 0});
  PhysicalBehaviour* b = Spawn({2.55f, 0});  // 0.1 away, across the border
  // About 2.6 from the first object, much farther than the second one, yet in the same chunk (0,
  // 0), so it counts as near.
  PhysicalBehaviour* c = Spawn({0, 1});
  scene.Tick(0.02);  // registration happens before the first frame
  ASSERT_EQ(global->PhysicalObjectsInWorld.size(), 3u);
  auto nearA = global->GetPhysicsObjectsNear(*a);
  EXPECT_EQ(nearA, (std::vector<PhysicalBehaviour*>{a, c}));
  EXPECT_EQ(global->GetPhysicsObjectsNear(*b), (std::vector<PhysicalBehaviour*>{b}));

  // Moved into an empty chunk within the same frame: nothing is near until the next rebuild.
  a->transform().SetPosition(Vec2(40, 40));
  // The lookup uses the object's current position against lists built at the last tick, so even
  // the object itself is absent.
  EXPECT_TRUE(global->GetPhysicsObjectsNear(*a).empty());
  scene.Tick(0.02);
  EXPECT_EQ(global->GetPhysicsObjectsNear(*a), (std::vector<PhysicalBehaviour*>{a}));

  scene.DestroyImmediate(&c->gameObject());
  // Removal takes effect at once, without a tick.
  EXPECT_EQ(global->PhysicalObjectsInWorld.size(), 2u);
  EXPECT_EQ(global->FindByTransform(b->transform()), b);
}

TEST_F(World, TwoObjectsOnOneTransformRegisterOnlyTheFirstByTransform) {
  GameObject* go = scene.CreateObject("double");
  auto* first = WithMaterial(go->AddComponent<PhysicalBehaviour>());
  WithMaterial(go->AddComponent<PhysicalBehaviour>());
  scene.Tick(0.02);
  EXPECT_EQ(global->PhysicalObjectsInWorld.size(), 2u);
  EXPECT_EQ(global->FindByTransform(go->transform()), first);
}

TEST_F(World, PauseEasesTheTimeScaleAndNeverCutsIt) {
  scene.Tick(1.0 / 60);
  global->TogglePaused();
  scene.Tick(1.0 / 60);
  // One frame takes 8.5 / 60, about 0.142, off the full scale of 1 and leaves about 0.858.
  EXPECT_NEAR(scene.time().timeScale, 1 - 8.5 / 60, 1e-4);
  scene.RunFrames(600);
  EXPECT_LT(scene.time().timeScale, 0.001f);
  EXPECT_GT(scene.time().timeScale, 0.0f);

  global->ToggleSlowmotion();  // while paused: nothing visible changes
  scene.RunFrames(10);
  EXPECT_LT(scene.time().timeScale, 0.001f);
  global->TogglePaused();
  scene.RunFrames(600);
  // The slow motion chosen during the pause was remembered: time eases back to 0.2, not to 1.
  EXPECT_NEAR(scene.time().timeScale, 0.2f, 1e-3);
}

TEST_F(World, UiBlockersHaveNoFloorAndLimbStatusRaisesItsEvent) {
  global->RemoveUiBlocker();
  global->AddUiBlocker();
  // The early removal took the count to -1, so the first blocker only brings it to 0 and the
  // second, at 1, is the one that blocks.
  EXPECT_FALSE(global->ActiveUiBlock());
  global->AddUiBlocker();
  EXPECT_TRUE(global->ActiveUiBlock());
  std::vector<bool> seen;
  global->LimbStatusToggled.Subscribe([&](Global& sender, bool on) {
    EXPECT_EQ(&sender, global);
    seen.push_back(on);
  });
  global->ToggleLimbStatus();
  global->LimbStatusClicked();
  // Both calls flip the same flag, which starts off, and each raises the event with the new value.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
