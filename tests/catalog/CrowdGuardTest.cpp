// The crowd guard on the real catalog: crates dropped on one point in one frame are spread over
// frames by the body budget, land beside each other instead of inside each other, and past the
// limits are refused with a notification; the world never holds more bodies than the cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBehaviour.h"
#include "catalog/CatalogControls.h"
#include "catalog/CatalogWidgets.h"  // the catalog's owned widgets, for its destructor
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderClasses.h"
#include "world/Global.h"
#include "world/NotificationControllerBehaviour.h"
#include "world/StatManager.h"

using namespace game;
using engine::Vec2;

namespace {

class CrowdGuardTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderClasses();
    engine::RegisterPhysicsClasses();
    RegisterWorldClasses();
    RegisterPhysicsGameClasses();
    RegisterCatalogClasses();
    engine::CollisionMatrix::Load();
    StatManager::Reset();
    NotificationControllerBehaviour::backlog().clear();  // no controller here: notices wait in it
    scene = std::make_unique<engine::Scene>("Play");
    scene->MakeActive();
    world = &scene->System<engine::PhysicsWorld>();
    world->SetGravity({0, 0});  // the crates stay where they are put
    scene->CreateObject("World")->AddComponent<Global>();
    catalog = scene->CreateObject("Catalog")->AddComponent<CatalogBehaviour>();
    scene->RunFrames(1);
    crate = catalog->Catalog.FindItem("Wooden crate");
    ASSERT_NE(crate, nullptr);
    catalog->crowd.limits = {.bodiesPerFrame = 5, .maxLiveBodies = 30, .maxWaiting = 8, .searchRings = 3};
  }

  // Crates spawned so far that still exist.
  std::vector<engine::GameObject*> Crates() const {
    std::vector<engine::GameObject*> out;
    for (auto& h : CatalogBehaviour::SpawnedObjects(*scene))
      if (engine::GameObject* o = h.Get(); o && !o->IsBeingDestroyed()) out.push_back(o);
    return out;
  }
  int Notices(const std::string& start) const {
    const auto& b = NotificationControllerBehaviour::backlog();
    return static_cast<int>(std::count_if(b.begin(), b.end(), [&](const std::string& s) { return s.rfind(start, 0) == 0; }));
  }

  std::unique_ptr<engine::Scene> scene;
  engine::PhysicsWorld* world = nullptr;
  CatalogBehaviour* catalog = nullptr;
  const SpawnableAsset* crate = nullptr;
};

TEST_F(CrowdGuardTest, ADropOnOnePointIsSpreadOverFramesAndSideBySide) {
  const size_t before = Crates().size();
  int now = 0;
  for (int i = 0; i < 12; ++i) now += catalog->Spawn(*crate, false, {0, 0}) != nullptr;
  EXPECT_EQ(now, 5);  // the budget of this frame
  EXPECT_EQ(catalog->crowd.waiting(), 7u);
  // Each frame makes at most a budget's worth, in the order asked.
  const std::vector<size_t> afterFrame = {10, 12, 12};
  for (size_t expected : afterFrame) {
    scene->RunFrames(1);
    EXPECT_LE(catalog->crowd.bodiesThisFrame(), 5);
    EXPECT_EQ(Crates().size() - before, expected);
  }
  EXPECT_EQ(catalog->crowd.waiting(), 0u);

  // The first stands on the drop point; no two overlap (beyond a touch along an edge).
  std::vector<engine::GameObject*> crates = Crates();
  ASSERT_EQ(crates.size() - before, 12u);
  EXPECT_NEAR(crates[before]->transform().position().x, 0, 1e-4);
  EXPECT_NEAR(crates[before]->transform().position().y, 0, 1e-4);
  world->SyncTransforms();
  for (size_t a = before; a < crates.size(); ++a)
    for (size_t b = a + 1; b < crates.size(); ++b) {
      const engine::Bounds2D A = crates[a]->GetComponentInChildren<engine::Collider2D>()->bounds();
      const engine::Bounds2D B = crates[b]->GetComponentInChildren<engine::Collider2D>()->bounds();
      const float w = std::min(A.max.x, B.max.x) - std::max(A.min.x, B.min.x);
      const float h = std::min(A.max.y, B.max.y) - std::max(A.min.y, B.min.y);
      EXPECT_FALSE(w > 0.05f && h > 0.05f) << a << " and " << b << " overlap";
    }
  EXPECT_EQ(Notices(""), 0);
}

TEST_F(CrowdGuardTest, PastTheLimitsSpawnsAreRefusedWithANotice) {
  struct Case {
    const char* what;
    CrowdLimits limits;
    int asked;        // crates dropped on one point, this many a frame
    int frames;
    size_t made;      // crates in the world at the end
    const char* notice;
  };
  const std::vector<Case> cases = {
      // One ring around the point: nine spots, the rest has no room.
      {"no room", {.bodiesPerFrame = 50, .maxLiveBodies = 100, .maxWaiting = 8, .searchRings = 1}, 12, 1, 9, "No room"},
      // Three a frame, eight waiting: the rest of a burst of twenty is refused at once.
      {"queue", {.bodiesPerFrame = 3, .maxLiveBodies = 100, .maxWaiting = 8, .searchRings = 6}, 20, 6, 11, "Spawning too fast"},
      // Never more live bodies than the cap, however long the player goes on.
      {"cap", {.bodiesPerFrame = 10, .maxLiveBodies = 30, .maxWaiting = 8, .searchRings = 6}, 10, 6, 30, "Too many objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    catalog->crowd.limits = c.limits;
    const int live = world->bodyCount();
    const size_t before = Crates().size();
    for (int f = 0; f < c.frames; ++f) {
      for (int i = 0; i < c.asked && (f == 0 || std::string(c.what) == "cap"); ++i)
        catalog->Spawn(*crate, false, {0, 0});
      scene->RunFrames(1);
      EXPECT_LE(world->bodyCount(), std::max(live, c.limits.maxLiveBodies));
    }
    scene->RunFrames(1);  // refused crates are gone at the end of their frame
    EXPECT_EQ(Crates().size() - before, c.made);
    EXPECT_GE(Notices(c.notice), 1);
    EXPECT_EQ(Notices(""), Notices(c.notice));  // and no other complaint
  }
}

}  // namespace
