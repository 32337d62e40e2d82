#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Scene.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::Probe;
using testing_support::Take;

namespace {

std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& hook) {
  std::vector<std::string> out;
  for (auto& e : all)
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
  return out;
}

TEST(CoreLifecycle, CreationAtOnceStartOnNextFrameDestructionAtEndOfFrame) {
  Scene scene;
  Take();
  GameObject* go = scene.CreateObject("crate");
  go->AddComponent<Probe>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.create", "probe.enable"}));

  scene.Tick(1.0 / 60);
  auto frame1 = Take();
  ASSERT_FALSE(frame1.empty());
  EXPECT_EQ(frame1.front(), "probe.start");  // before anything else of that frame
  EXPECT_EQ(Only(frame1, ".frame").size(), 1u);

  scene.Destroy(go);
  Handle<GameObject> h(go);
  EXPECT_TRUE(h);  // still there until the frame ends
  scene.Tick(1.0 / 60);
  auto frame2 = Take();
  EXPECT_EQ(frame2.back(), "probe.destroyed");
  EXPECT_EQ(frame2[frame2.size() - 2], "probe.disable");
  EXPECT_FALSE(h);
  EXPECT_TRUE(h.Expired());
}

TEST(CoreLifecycle, SpawnedDuringAFrameStartsOnTheNextOne) {
  Scene scene;
  auto* a = scene.CreateObject("a")->AddComponent<Probe>();
  a->Label = "a";
  scene.Tick(0.02);
  a->onFrame = [&](Probe& self) {
    auto* b = scene.CreateObject("b")->AddComponent<Probe>();
    b->Label = "b";
    self.onFrame = nullptr;
  };
  Take();
  scene.Tick(0.02);
  auto f1 = Take();
  EXPECT_TRUE(Only(f1, ".start").empty());
  EXPECT_EQ(Only(f1, ".create").size(), 1u);  // b, created at once, labelled after
  EXPECT_EQ(Only(f1, ".frame"), (std::vector<std::string>{"a.frame"}));
  scene.Tick(0.02);
  auto f2 = Take();
  EXPECT_EQ(f2.front(), "b.start");
  EXPECT_EQ(Only(f2, ".frame"), (std::vector<std::string>{"a.frame", "b.frame"}));
}

TEST(CoreLifecycle, ComponentsFreedAtOnceAreNeverCalledAgain) {
  // Freed in the middle of a hook pass, between passes, and both with more made meanwhile.
  Scene scene;
  auto probe = [&](const char* label) {
    auto* p = scene.CreateObject(label)->AddComponent<Probe>();
    p->Label = label;
    return p;
  };
  Probe* a = probe("a");
  Probe* b = probe("b");
  Probe* c = probe("c");
  scene.Tick(0.02);
  a->onFrame = [&](Probe& self) {
    scene.DestroyImmediate(&b->gameObject());  // later in the same pass
    probe("d");
    self.onFrame = nullptr;
  };
  Take();
  scene.Tick(0.02);
  EXPECT_EQ(Only(Take(), ".frame"), (std::vector<std::string>{"a.frame", "c.frame"}));
  scene.DestroyImmediate(&c->gameObject());  // outside any pass: the lists are not cleaned yet
  probe("e");  // made between frames: it starts and runs in the next one
  scene.Tick(0.02);
  EXPECT_EQ(Only(Take(), ".frame"), (std::vector<std::string>{"a.frame", "d.frame", "e.frame"}));
  scene.Tick(0.02);
  EXPECT_EQ(Only(Take(), ".frame"), (std::vector<std::string>{"a.frame", "d.frame", "e.frame"}));
}

TEST(CoreLifecycle, PhysicsStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    double frame;
    int frames;
    int steps;
  } cases[] = {
      {1, 0.02, 10, 10}, {1, 1.0 / 60, 60, 50}, {0.5f, 0.02, 10, 5}, {0, 0.02, 10, 0},
      {1, 1.0, 1, 16},  // one long frame is cut to the maximum frame time (1/3 s)
  };
  for (auto& c : cases) {
    Scene scene;
    auto* p = scene.CreateObject("x")->AddComponent<Probe>();
    scene.time().timeScale = c.timeScale;
    scene.Tick(0);  // start
    Take();
    scene.RunFrames(c.frames, c.frame);
    EXPECT_EQ(static_cast<int>(Only(Take(), ".step").size()), c.steps) << c.timeScale << " " << c.frame;
    (void)p;
  }
}

TEST(CoreLifecycle, DeactivationCallsDisableAndReactivationDoesNotStartAgain) {
  Scene scene;
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", parent);
  child->AddComponent<Probe>()->Label = "c";
  scene.Tick(0.02);
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.disable"}));
  scene.Tick(0.02);
  EXPECT_TRUE(Take().empty());  // no hooks while inactive
  parent->SetActive(true);
  scene.Tick(0.02);
  auto f = Take();
  EXPECT_EQ(f.front(), "c.enable");
  EXPECT_TRUE(Only(f, ".start").empty());
}

TEST(CoreLifecycle, InactiveObjectCreatesItsComponentsWhenFirstActivated) {
  Scene scene;
  Take();
  GameObject* go = scene.CreateObject("later");
  go->SetActive(false);
  go->AddComponent<Probe>()->Label = "l";
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"l.create", "l.enable"}));
}

TEST(CoreLifecycle, DestroyingAParentDestroysChildrenAndHandlesReadEmpty) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  GameObject* kid = scene.CreateObject("kid", root);
  Handle<Probe> probe = kid->AddComponent<Probe>();
  Handle<GameObject> hk(kid);
  size_t before = scene.objectCount();
  scene.DestroyImmediate(root);
  EXPECT_FALSE(hk);
  EXPECT_FALSE(probe);
  EXPECT_EQ(scene.objectCount(), before - 2);
  EXPECT_TRUE(scene.roots().empty());
}

TEST(CoreLifecycle, HierarchyLookupsAndPaths) {
  Scene scene;
  GameObject* root = scene.CreateObject("Body");
  GameObject* arm = scene.CreateObject("Arm", root);
  GameObject* hand = scene.CreateObject("Hand", arm);
  auto* p = hand->AddComponent<Probe>();
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
  EXPECT_EQ(hand->GetComponentInParent<Probe>(), p);
  EXPECT_EQ(arm->GetComponentInParent<Probe>(), nullptr);
  EXPECT_EQ(&hand->root(), root);
  EXPECT_EQ(hand->Path(), "Body/Arm/Hand");
  EXPECT_EQ(root->FindChild("Arm/Hand"), hand);
  EXPECT_EQ(root->FindChild("#0/#0"), hand);
  EXPECT_EQ(scene.Find("Body/Arm"), arm);
  arm->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
  EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 0u);
  EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST(Transform, WorldConversionsThroughRotatedScaledMirroredParents) {
  Scene scene;
  GameObject* parent = scene.CreateObject("p");
  parent->transform().SetLocalPosition({2, 1, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({-2, 2, 1});
  GameObject* child = scene.CreateObject("c", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  Vec3 w = child->transform().position();
  // x flipped and doubled, then turned a quarter: (1,0) -> (-2,0) -> (0,-2), plus (2,1).
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, -1, 1e-5);
  EXPECT_NEAR(child->transform().lossyScale().x, -2, 1e-6);
  Vec2 back = child->transform().InverseTransformPoint(child->transform().TransformPoint({0.3f, -0.7f}));
  EXPECT_NEAR(back.x, 0.3f, 1e-5);
  EXPECT_NEAR(back.y, -0.7f, 1e-5);
  child->transform().SetPosition(Vec2{5, 5});
  EXPECT_NEAR(child->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 5, 1e-5);
  EXPECT_NEAR(child->transform().up().x, -1, 1e-5);  // rotated 90 with the parent

  // Re-parenting keeps the world placement, or the local one when asked.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);
  EXPECT_NEAR(child->transform().localScale().x, -2, 1e-5);
  child->transform().SetParent(&parent->transform(), false);
  EXPECT_NEAR(child->transform().localPosition().x, 5, 1e-5);
}

TEST(Transform, VersionChangesWhenAnAncestorMoves) {
  Scene scene;
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c", parent);
  uint32_t v = child->transform().version();
  parent->transform().SetLocalPosition({1, 0, 0});
  EXPECT_NE(child->transform().version(), v);

  // Every change anywhere up the chain, and every change of parent, gives a version never seen
  // before: a mirror that saw one version cannot mistake a later state for it.
  GameObject* grand = scene.CreateObject("g");
  GameObject* other = scene.CreateObject("o");
  other->transform().SetLocalPosition({9, 0, 0});
  other->transform().SetLocalPosition({8, 0, 0});
  std::vector<uint32_t> seen{child->transform().version()};
  auto fresh = [&] {
    uint32_t now = child->transform().version();
    bool isNew = std::find(seen.begin(), seen.end(), now) == seen.end();
    seen.push_back(now);
    return isNew;
  };
  parent->transform().SetParent(&grand->transform());
  EXPECT_TRUE(fresh());
  grand->transform().SetLocalRotation(30);
  EXPECT_TRUE(fresh());
  parent->transform().SetParent(&other->transform());  // a parent with a higher count of its own
  EXPECT_TRUE(fresh());
  parent->transform().SetParent(&grand->transform());
  EXPECT_TRUE(fresh());
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(fresh());
  uint32_t still = child->transform().version();
  grand->transform().SetLocalPosition({3, 3, 0});  // no longer an ancestor
  EXPECT_EQ(child->transform().version(), still);
}

TEST(CoreLifecycle, FrameHookIsSkippedOnceKnownUnused) {
  Scene scene;
  auto* q = scene.CreateObject("q")->AddComponent<testing_support::Quiet>();
  scene.RunFrames(2);
  EXPECT_TRUE(q->unusedHooks() & Component::kHookFrame);
  EXPECT_TRUE(q->unusedHooks() & Component::kHookPhysicsStep);
}

namespace {
// Overrides a hook its base leaves alone, and has no class record of its own.
struct DrawingProbe : Probe {
  int draws = 0;
  void OnBeforeDraw() override { ++draws; }
};
}  // namespace

TEST(CoreLifecycle, HookListsHoldOnlyWhatIsCalledAndGiveBackWhatACrowdLeft) {
  Scene scene;
  // Hooks no class overrides are never listed, not even for the first call.
  for (int i = 0; i < 1000; ++i) scene.CreateObject("q")->AddComponent<testing_support::Quiet>();
  EXPECT_EQ(scene.hookEntriesHeld(), 0u);

  // A subclass sharing its base's record keeps the hooks it overrides.
  auto* drawing = scene.CreateObject("d")->AddComponent<DrawingProbe>();
  scene.RunFrames(3);
  EXPECT_EQ(drawing->draws, 3);

  // A crowd that goes to sleep leaves the lists holding little more than what is still called.
  std::vector<Probe*> crowd;
  for (int i = 0; i < 1000; ++i) crowd.push_back(scene.CreateObject("p")->AddComponent<Probe>());
  scene.RunFrames(1);
  const size_t busy = scene.hookEntriesHeld();
  EXPECT_GE(busy, 3000u);  // step, frame and after frame
  for (Probe* p : crowd) {
    p->SleepHook(Component::kHookPhysicsStep);
    p->SleepHook(Component::kHookFrame);
    p->SleepHook(Component::kHookAfterFrame);
  }
  scene.RunFrames(2);
  EXPECT_LT(scene.hookEntriesHeld(), busy / 4);
  Take();
  crowd[0]->WakeHook(Component::kHookFrame);
  scene.RunFrames(1);
  EXPECT_EQ(Only(Take(), ".frame").size(), 2u) << "the one woken and the drawing probe";
}

TEST(CoreLifecycle, InactiveAndSleepingComponentsAreNotCalledAndComeBack) {
  Scene scene;
  GameObject* go = scene.CreateObject("a");
  auto* a = go->AddComponent<Probe>();
  a->Label = "a";
  auto* b = scene.CreateObject("b")->AddComponent<Probe>();
  b->Label = "b";
  scene.RunFrames(1);
  Take();

  go->SetActive(false);
  scene.RunFrames(3);
  EXPECT_EQ(Only(Take(), ".frame"), (std::vector<std::string>(3, "b.frame")));
  go->SetActive(true);
  scene.RunFrames(1);
  EXPECT_EQ(Only(Take(), ".frame").size(), 2u);

  a->SetEnabled(false);
  scene.RunFrames(2);
  EXPECT_EQ(Only(Take(), ".frame"), (std::vector<std::string>(2, "b.frame")));
  a->SetEnabled(true);
  scene.RunFrames(1);
  EXPECT_EQ(Only(Take(), ".frame").size(), 2u);

  // A sleeping hook is skipped until woken; the other hooks go on.
  a->SleepHook(Component::kHookFrame);
  scene.RunFrames(2);
  auto slept = Take();
  EXPECT_EQ(Only(slept, ".frame"), (std::vector<std::string>(2, "b.frame")));
  EXPECT_EQ(std::count(slept.begin(), slept.end(), "a.after"), 2);
  a->WakeHook(Component::kHookFrame);
  scene.RunFrames(1);
  EXPECT_EQ(Only(Take(), ".frame").size(), 2u);

  // Woken while its object is inactive: called again only once the object is back.
  a->SleepHook(Component::kHookFrame);
  scene.RunFrames(1);
  go->SetActive(false);
  a->WakeHook(Component::kHookFrame);
  scene.RunFrames(1);
  EXPECT_EQ(Only(Take(), ".frame"), (std::vector<std::string>(2, "b.frame")));
  go->SetActive(true);
  scene.RunFrames(1);
  EXPECT_EQ(Only(Take(), ".frame").size(), 2u);

  // Asleep and woken within one frame: called once a frame, never twice.
  a->onFrame = [](Probe& self) {
    self.SleepHook(Component::kHookFrame);
    self.WakeHook(Component::kHookFrame);
  };
  scene.RunFrames(3);
  auto frames = Take();
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "a.frame"), 3);
}

TEST(Time, ClocksAdvance) {
  Scene scene;
  scene.time().timeScale = 0.5f;
  scene.RunFrames(10, 0.1);
  const Time& t = scene.time();
  EXPECT_EQ(t.frameCount, 10);
  EXPECT_NEAR(t.time, 0.5, 1e-6);
  EXPECT_NEAR(t.unscaledTime, 1.0, 1e-6);
  EXPECT_NEAR(t.realtimeSinceStartup, 1.0, 1e-6);
  EXPECT_NEAR(t.deltaTime, 0.05, 1e-6);
  EXPECT_NEAR(t.smoothDeltaTime, 0.05, 1e-4);
  EXPECT_NEAR(t.timeSinceLevelLoad, 0.5, 1e-6);
}

}  // namespace
