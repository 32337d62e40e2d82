/*
 * Checks how screen input becomes a world position, when the interface locks the world, how laser
 * casts travel through or bounce off slabs, and a few small helpers. The pointer tests feed
 * scripted input and then tick, since the world object takes its position during physics steps.
 * The laser tests place colliders, tick once, and cast along lines whose hit points follow from
 * the slab positions and sizes. Each fixture builds a fresh scene, so objects made in one test
 * never stand in another's beam.
 */
#include <gtest/gtest.h>

#include "physics/PhysicalBehaviour.h"
#include "physics/Utils.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "world/Global.h"

using namespace engine;
using namespace game;

namespace {

// The least that can serve as resize handles: a component, so the scene owns and destroys it,
// joined with the hover flag that a test sets by hand.
struct Handles : Component, HoverFlag {
  SANDBOX_COMPONENT(Handles)
};
SANDBOX_DEFINE_COMPONENT(Handles)
void Handles::Describe(ClassBuilder<Handles>&) {}

struct Pointer : ::testing::Test {
  Scene scene;
  Global* global = nullptr;
  Camera* camera = nullptr;
  void SetUp() override {
    scene.MakeActive();
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Placed off the world origin, so a conversion that ignored the camera's position would give
    // wrong coordinates.
    cam->transform().SetPosition(Vec3(3, 2, -10));
    camera = cam->AddComponent<Camera>();
    global = scene.CreateObject("World")->AddComponent<Global>();
    // Input now comes from the test's own calls.
    scene.System<Input>().UseScript();
  }
};

TEST_F(Pointer, WorldPositionComesFromTheMouseOrTheFirstTouchEveryStep) {
  Input& in = scene.System<Input>();
  auto tick = [&] { scene.Tick(0.025); };  // one physics step or more each
  // The target is given in world units and turned into pixels by the camera, so the expected
  // values do not depend on the screen size.
  in.MouseMove(camera->WorldToScreenPoint({4, 1, 0}).xy());
  tick();  // input is read at the frame's start, so this frame's steps see it
  EXPECT_NEAR(global->MousePosition().x, 4, 1e-3);
  EXPECT_NEAR(global->MousePosition().y, 1, 1e-3);

  tick();
  in.FingerDown(7, camera->WorldToScreenPoint({1, 3, 0}).xy());  // a finger wins over the mouse
  tick();
  EXPECT_NEAR(global->MousePosition().x, 1, 1e-3);
  EXPECT_NEAR(global->MousePosition().y, 3, 1e-3);
  // The delta spans the switch from mouse to finger: from (4, 1) to (1, 3) is (-3, 2).
  EXPECT_NEAR(global->MouseDelta.x, -3, 1e-3);
  EXPECT_NEAR(global->MouseDelta.y, 2, 1e-3);
  tick();
  // The finger rested during this tick, so the delta falls back to zero instead of keeping its
  // last value.
  EXPECT_NEAR(global->MouseDelta.x, 0, 1e-3);

  // Paused, the steps stop and so does the world pointer.
  global->SetPaused(true);
  // Pausing eases the time scale down, so many frames pass before the finger moves. Moved sooner,
  // it could still be picked up by a late physics step.
  scene.RunFrames(300);
  in.FingerMove(7, camera->WorldToScreenPoint({2, 3, 0}).xy());
  scene.RunFrames(2);
  EXPECT_NEAR(global->MousePosition().x, 1, 1e-3);

  global->SetCameraPosition({5, 5, -10});
  EXPECT_EQ(global->CameraPosition(), Vec3(5, 5, -10));
}

TEST_F(Pointer, InterfaceLocksTheWorldExceptToolButtonsAndTheResizeHandles) {
  UiSystem& ui = scene.System<UiSystem>();
  ui.SetScreenSize({800, 600});
  UiCanvas& canvas = ui.AddCanvas("Hud");
  // One canvas unit is one pixel here, so the button covers the top left 100 by 100 pixels.
  canvas.scaleMode = UiScaleMode::ConstantPixelSize;
  auto* button = canvas.Add<UiButton>("Catalog");
  button->SetRect({0, 0}, {100, 100});  // top left corner
  Input& in = scene.System<Input>();
  auto at = [&](Vec2 bottomLeftPixels) {
    in.MouseMove(bottomLeftPixels);
    scene.Tick(1.0 / 60);
  };
  // Mouse positions count from the bottom and the button's rectangle from the top: 550 up on a 600
  // high screen is 50 below the top edge, the button's middle.
  at({50, 550});
  EXPECT_TRUE(global->IsPointerOverUIElement());
  EXPECT_TRUE(global->UILock());
  button->tag = "Tools";
  // No tick follows the change of tag, so the tag is read at the time of the question. The same
  // holds for the layer below.
  EXPECT_FALSE(global->IsPointerOverUIElement());
  button->tag.clear();
  button->layer = Layers::NameToLayer("UI") + 1;
  EXPECT_FALSE(global->IsPointerOverUIElement());
  button->layer = Layers::NameToLayer("UI");
  at({50, 50});  // bottom left: nothing there
  EXPECT_FALSE(global->UILock());

  auto* handles = scene.CreateObject("Handles")->AddComponent<Handles>();
  global->ResizeHandles = handles;
  handles->IsHovering = true;
  EXPECT_TRUE(global->UILock());
  // Hovered handles lock the world by their own flag, although the pointer is over no interface
  // element.
  EXPECT_FALSE(global->IsPointerOverUIElement());
  scene.DestroyImmediate(&handles->gameObject());
  EXPECT_FALSE(global->UILock());  // gone handles lock nothing
}

struct Laser : ::testing::Test {
  Scene scene;
  Global* global = nullptr;
  void SetUp() override {
    scene.MakeActive();
    global = scene.CreateObject("World")->AddComponent<Global>();
  }
  // A thin static slab at x, registered as a physical object.
  PhysicalBehaviour* Slab(float x, bool absorbs, bool reflects = false, Vec2 size = {0.2f, 4}) {
    // Shared by the slabs of all laser tests, and static so that it outlives their scenes.
    static PhysicalProperties glass;
    GameObject* go = scene.CreateObject("slab");
    go->transform().SetPosition(Vec2(x, 0));
    // Half the width lies on each side of the center, so a default slab at x shows its face to a
    // beam from the left at x - 0.1.
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* p = go->AddComponent<PhysicalBehaviour>();
    p->Properties = &glass;
    p->SpawnSpawnParticles = false;
    p->AbsorbsLasers = absorbs;
    p->ReflectsLasers = reflects;
    return p;
  }
};

TEST_F(Laser, PassesThroughClearObjectsJustBeyondEachHitAndGivesUpAfterEight) {
  // Clear slabs stand at 1, 2 and 3. With the wall at 6 the cast takes four hits, well inside its
  // limit of eight, and ends on the wall's face at 6 - 0.1 = 5.9.
  for (int i = 0; i < 3; ++i) Slab(1.0f + static_cast<float>(i), false);
  PhysicalBehaviour* wall = Slab(6, true);
  // The slabs need a tick before the cast, which has to know them as physical objects and not just
  // as colliders.
  scene.Tick(1.0 / 60);
  Utils::LaserHit r = Utils::MaterialAwareRaycast(scene, {0, 0}, {1, 0}, 20, kAllLayers, 8);
  ASSERT_TRUE(r.hit);
  EXPECT_EQ(r.physicalBehaviour, wall);
  EXPECT_NEAR(r.point.x, 5.9f, 1e-3);

  // One step only: the first clear slab is passed, then the cast gives up there.
  Utils::LaserHit one = Utils::MaterialAwareRaycast(scene, {0, 0}, {1, 0}, 20, kAllLayers, 1);
  EXPECT_FALSE(one.hit);
  // The cast resumes 0.01 beyond a hit, so the point it gives up at is the slab's face at 0.9 plus
  // that offset.
  EXPECT_NEAR(one.point.x, 0.9f + 0.01f, 1e-4);

  EXPECT_FALSE(Utils::MaterialAwareRaycast(scene, {0, 0}, {1, 0}, 0, kAllLayers, 8).hit);
  // With no steps allowed the result is the starting point itself.
  EXPECT_EQ(Utils::MaterialAwareRaycast(scene, {0, 0}, {1, 0}, 5, kAllLayers, 0).point, Vec2(0, 0));
}

TEST_F(Laser, NineClearObjectsExhaustTheEightSteps) {
  for (int i = 0; i < 9; ++i) Slab(1.0f + static_cast<float>(i), false);
  // Within the range of 30, so it is the step limit that keeps the beam from this wall, not the
  // distance.
  Slab(12, true);
  scene.Tick(1.0 / 60);
  Utils::LaserHit r = Utils::MaterialAwareRaycast(scene, {0, 0}, {1, 0}, 30, kAllLayers, 8);
  EXPECT_FALSE(r.hit);
  EXPECT_NEAR(r.point.x, 8 - 0.1f + 0.01f, 1e-3);  // just beyond the eighth slab's face
}

TEST_F(Laser, PathReflectsOffMirrorsAndStopsAtWhatIsNotPhysical) {
  // The mirror is 40 high so that the slanted beam still meets it. Rising at 45 degrees from the
  // origin, the beam reaches the face at x = 1.9 with y = 1.9 too.
  Slab(2, true, true, {0.2f, 40});  // a mirror across the beam
  scene.Tick(1.0 / 60);
  std::vector<Utils::LaserHit> path;
  Utils::GetLaserEndPoint(scene, {0, 0}, Vec2(1, 1).Normalized(), path, kAllLayers, 10);
  ASSERT_EQ(path.size(), 2u);
  EXPECT_TRUE(path[0].hit);
  EXPECT_NEAR(path[0].point.x, 1.9f, 1e-3);
  EXPECT_NEAR(path[0].point.y, 1.9f, 1e-3);
  // A leg that meets nothing still adds an entry, marked as no hit, whose point shows where the
  // beam went. The bounce reverses x and keeps y rising.
  EXPECT_FALSE(path[1].hit);  // off into the distance, heading back left
  EXPECT_LT(path[1].point.x, 0);
  EXPECT_GT(path[1].point.y, path[0].point.y);

  // A collider that is no physical object ends the laser.
  GameObject* rock = scene.CreateObject("rock");
  rock->transform().SetPosition(Vec2(0, -3));
  // It has a collider but no PhysicalBehaviour, so the hit is reported with a null object.
  rock->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
  scene.Tick(1.0 / 60);
  path.clear();
  Utils::GetLaserEndPoint(scene, {0, 0}, {0, -1}, path, kAllLayers, 10);
  ASSERT_EQ(path.size(), 1u);
  EXPECT_TRUE(path[0].hit);
  EXPECT_EQ(path[0].physicalBehaviour, nullptr);

  // The list never grows past the iteration limit, even between two mirrors.
  Slab(-2, true, true, {0.2f, 40});
  scene.Tick(1.0 / 60);
  path.clear();
  Utils::GetLaserEndPoint(scene, {0, 1}, {1, 0}, path, kAllLayers, 1000, 64);
  // The faces stand at 1.9 and -1.9, and a level beam bounces between them along one line.
  // Sixty-four legs cover about 241 units, far less than the 1000 allowed, so the limit of 64 is
  // what ends it.
  EXPECT_EQ(path.size(), 64u);
}

TEST(Helpers, HierarchyPathsAndRandomPicks) {
  Scene scene;
  GameObject* root = scene.CreateObject("Person");
  GameObject* body = scene.CreateObject("Body", root);
  GameObject* arm = scene.CreateObject("UpperArm", body);
  EXPECT_EQ(Utils::GetHierarchyPath(root->transform()), "Person");
  // The root's name is left out for anything below it and is used only when the root itself is
  // asked for.
  EXPECT_EQ(Utils::GetHierarchyPath(body->transform()), "Body");
  EXPECT_EQ(Utils::GetHierarchyPath(arm->transform()), "Body/UpperArm");

  std::vector<int> none, three{4, 5, 6};
  EXPECT_EQ(Utils::PickRandom(scene.random(), none), nullptr);
  EXPECT_EQ(Utils::PickRandom(scene.random(), static_cast<const std::vector<int>*>(nullptr)), nullptr);
  // The last argument limits the choice to the first element, so each draw gives 4.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(*Utils::PickRandom(scene.random(), three, 1), 4);
  bool seen[3] = {};
  // Subtracting 4 maps the values 4, 5 and 6 to the indices 0 to 2. With 200 draws, missing one of
  // them by chance is practically impossible.
  for (int i = 0; i < 200; ++i) seen[*Utils::PickRandom(scene.random(), three) - 4] = true;
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  for (int i = 0; i < 50; ++i) {
    float v = Utils::RandomBetween(scene.random(), {2, 3});
    EXPECT_TRUE(v >= 2 && v <= 3);
  }

  struct Record {
    int a;
    std::shared_ptr<int> shared;
  };
  auto shared = std::make_shared<int>(9);
  Record original{1, shared};
  auto copy = CloneUtil::ShallowClone(&original);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->a, 1);
  // Comparing the pointers themselves shows that both records hold the same integer. A deep copy
  // would hold an equal value at another address.
  EXPECT_EQ(copy->shared, shared);  // shared, not copied
  EXPECT_EQ(CloneUtil::ShallowClone<Record>(nullptr), nullptr);
}

}  // namespace
