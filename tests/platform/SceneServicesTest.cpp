// Scene services: the newest one added is the one found, per scene; when it goes, the newest of
// those left is found again.
#include <gtest/gtest.h>

#include "platform/ComponentClass.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {

using engine::Scene;

// Adds itself when created and removes itself when destroyed, so a scene offers it for as long as
// its object lives.
class ServiceBoard : public engine::Component {
  SANDBOX_COMPONENT(ServiceBoard)
 public:
  void OnCreate() override { scene().AddService(*this); }
  void OnDestroyed() override { scene().RemoveService(*this); }
};
SANDBOX_DEFINE_COMPONENT(ServiceBoard)
void ServiceBoard::Describe(engine::ClassBuilder<ServiceBoard>&) {}

// Never removes itself: a destroyed Object must still read as gone.
class CarelessService : public engine::Component {
  SANDBOX_COMPONENT(CarelessService)
 public:
  void OnCreate() override { scene().AddService(*this); }
};
SANDBOX_DEFINE_COMPONENT(CarelessService)
void CarelessService::Describe(engine::ClassBuilder<CarelessService>&) {}

// Not a component, so it has no destroy callback to remove it. Whoever adds one must remove it
// before it goes out of scope.
struct Plain {
  int value = 0;
};

// OnCreate runs inside AddComponent, so the returned board is already the newest service, with no
// frame needed in between.
ServiceBoard* NewBoard(Scene& s, const char* name) {
  return s.CreateObject(name)->AddComponent<ServiceBoard>();
}

TEST(SceneServices, NewestIsFoundAndThePreviousReturnsWhenItGoes) {
  Scene scene;
  EXPECT_EQ(scene.Service<ServiceBoard>(), nullptr);
  ServiceBoard* a = NewBoard(scene, "a");
  ServiceBoard* b = NewBoard(scene, "b");
  ServiceBoard* c = NewBoard(scene, "c");
  EXPECT_EQ(scene.Service<ServiceBoard>(), c);

  scene.DestroyImmediate(&b->gameObject());  // not the newest: nothing changes
  EXPECT_EQ(scene.Service<ServiceBoard>(), c);
  scene.DestroyImmediate(&c->gameObject());
  EXPECT_EQ(scene.Service<ServiceBoard>(), a);  // b is gone too, so a
  // Destroy waits for the frame to take effect, unlike DestroyImmediate, so a frame is run before
  // the check.
  scene.Destroy(&a->gameObject());
  scene.RunFrames(1);
  EXPECT_EQ(scene.Service<ServiceBoard>(), nullptr);

  // Added again, a service is the newest again.
  ServiceBoard* d = NewBoard(scene, "d");
  ServiceBoard* e = NewBoard(scene, "e");
  // The order goes from d, e to just e, then to e, d. Adding d again puts it last, and removing it
  // once more uncovers e.
  scene.RemoveService(*d);
  scene.AddService(*d);
  EXPECT_EQ(scene.Service<ServiceBoard>(), d);
  scene.RemoveService(*d);
  EXPECT_EQ(scene.Service<ServiceBoard>(), e);
}

TEST(SceneServices, ByTypeAndPerSceneWithPlainObjectsAndForgottenRemovals) {
  Scene one("One"), two("Two");
  ServiceBoard* first = NewBoard(one, "board");
  EXPECT_EQ(two.Service<ServiceBoard>(), nullptr) << "a service belongs to the scene it was added to";
  ServiceBoard* second = NewBoard(two, "board");
  EXPECT_EQ(one.Service<ServiceBoard>(), first);
  EXPECT_EQ(two.Service<ServiceBoard>(), second);
  EXPECT_EQ(one.Service<CarelessService>(), nullptr) << "found by its own type only";

  CarelessService* careless = one.CreateObject("careless")->AddComponent<CarelessService>();
  EXPECT_EQ(one.Service<CarelessService>(), careless);
  // Nobody calls RemoveService here, so the null below comes from the scene noticing that the
  // component is destroyed.
  one.DestroyImmediate(&careless->gameObject());
  EXPECT_EQ(one.Service<CarelessService>(), nullptr);

  Plain p1{1}, p2{2};
  two.AddService(p1);
  two.AddService(p2);
  EXPECT_EQ(two.Service<Plain>(), &p2);
  // Plain objects follow the same order as components: with the newer p2 removed, p1 is found
  // again.
  two.RemoveService(p2);
  EXPECT_EQ(two.Service<Plain>(), &p1);
  two.RemoveService(p1);
  EXPECT_EQ(two.Service<Plain>(), nullptr);
}

TEST(SceneServices, EachSceneHasItsOwnRandomStream) {
  Scene one("One"), two("Two");
  // Both streams have now given one number each.
  EXPECT_EQ(one.random().NextU32(), two.random().NextU32()) << "both start from the same seed";
  for (int i = 0; i < 10; ++i) one.random().NextU32();  // draws in one leave two alone
  // A default generator starts from the same seed as a scene's. One draw is skipped to stand level
  // with scene two; the ten extra draws in scene one would show up here if the stream were shared.
  engine::Random fresh;
  fresh.NextU32();
  EXPECT_EQ(two.random().NextU32(), fresh.NextU32());
  // Seeding starts the stream over, however many numbers were drawn before.
  one.random().Seed(5);
  EXPECT_EQ(one.random().Value(), engine::Random(5).Value());
}

}  // namespace
