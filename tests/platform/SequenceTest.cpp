/*
 * Checks coroutines that a component runs over several frames. Each runs at once up to its first
 * wait and is then resumed by the scene as frames pass. The tests record what ran and in which
 * order, and check that a sequence ends with its owner, on request, or by an exception, without
 * disturbing others.
 */
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::Probe;

namespace {

// The member order matters: each initialiser uses the member before it, the scene first, then its
// object, then the component on it.
struct Fixture : ::testing::Test {
  Scene scene;
  GameObject* go = scene.CreateObject("owner");
  Probe* owner = go->AddComponent<Probe>();
  std::vector<std::string> log;
};

// Both references are kept across the waits, so the log and the scene's time must outlive the
// sequence. Reading t after a wait gives the frame in which it resumed.
Sequence Waits(std::vector<std::string>& log, const Time& t) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame " + std::to_string(t.frameCount));
  co_await Seconds(0.5);
  log.push_back("seconds " + std::to_string(t.frameCount));
  co_await NextPhysicsStep();
  log.push_back(std::string("step ") + (t.inPhysicsStep ? "inside" : "outside"));
  co_await EndOfFrame();
  log.push_back("end");
}

TEST_F(Fixture, WaitsResumeInTheirPhases) {
  owner->StartSequence(Waits(log, scene.time()));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // runs at once to the first wait
  scene.RunFrames(40, 0.02);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[1], "frame 0");
  EXPECT_EQ(log[2], "seconds 25");  // 0.5 s of 0.02 s frames, counted from frame 0
  EXPECT_EQ(log[3], "step inside");
  EXPECT_EQ(log[4], "end");
  EXPECT_EQ(scene.runningSequences(), 0u);
}

TEST_F(Fixture, ScaledSecondsWaitWhilePausedRealSecondsDoNot) {
  int scaled = 0, real = 0;
  // The counter is a parameter, not a capture: parameters are stored with the coroutine, while
  // this temporary lambda is gone after the statement.
  owner->StartSequence([](int& n) -> Sequence { co_await Seconds(0.1); ++n; }(scaled));
  owner->StartSequence([](int& n) -> Sequence { co_await RealSeconds(0.1); ++n; }(real));
  scene.time().timeScale = 0;
  // Twenty frames make 0.4 real seconds, well past 0.1, while scaled time stands still.
  scene.RunFrames(20, 0.02);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
}

Sequence Inner(std::vector<std::string>& log) {
  log.push_back("inner");
  co_await NextFrame();
  log.push_back("inner done");
}
Sequence Outer(std::vector<std::string>& log) {
  // The outer sequence goes on only when the inner one has run to its end, across the inner one's
  // own wait.
  co_await Inner(log);
  log.push_back("outer");
  bool ready = false;
  int frames = 0;
  // The condition counts its own calls and holds on the third. The captured locals live in the
  // suspended coroutine, so the references stay valid.
  co_await Until([&] { return ready = ++frames >= 3; });
  log.push_back(ready ? "until" : "?");
}

TEST_F(Fixture, NestedSequencesAndConditions) {
  owner->StartSequence(Outer(log));
  scene.RunFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer", "until"}));
}

TEST_F(Fixture, SequencesEndWithTheirOwner) {
  // Its destructor runs when the coroutine's locals are destroyed, so alive counts the sequences
  // that still exist, even ones that never finish.
  struct Tracker {
    int* alive;
    ~Tracker() { --*alive; }
  };
  int alive = 0;
  auto forever = [](int& a) -> Sequence {
    ++a;
    Tracker t{&a};
    while (true) co_await NextFrame();
  };
  owner->StartSequence(forever(alive));
  auto id = owner->StartSequence(forever(alive));
  EXPECT_EQ(alive, 2);
  // The id stops this one sequence; the owner's other one goes on.
  owner->StopSequence(id);
  EXPECT_EQ(alive, 1);  // the coroutine's locals were destroyed

  go->SetActive(false);  // deactivation ends them
  EXPECT_EQ(alive, 0);
  go->SetActive(true);
  owner->StartSequence(forever(alive));
  scene.Destroy(go);
  scene.Tick(0.02);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(scene.runningSequences(), 0u);
}

TEST_F(Fixture, ASequenceMayDestroyItsOwner) {
  auto self = [](Scene& s, GameObject* g, std::vector<std::string>& l) -> Sequence {
    // This wait moves the destruction into a running frame, where the scene itself is resuming the
    // sequence.
    co_await NextFrame();
    s.DestroyImmediate(g);
    l.push_back("after destroy");  // the running stretch finishes...
    co_await NextFrame();
    l.push_back("never");  // ...but the sequence ends at its next wait
  };
  owner->StartSequence(self(scene, go, log));
  scene.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"after destroy"}));
  EXPECT_EQ(scene.runningSequences(), 0u);
}

TEST_F(Fixture, AnExceptionEndsOnlyThatSequence) {
  int after = 0;
  owner->StartSequence([]() -> Sequence {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  // It waits two frames, so it is still waiting when the other one throws after its first, and
  // must be resumed once more.
  owner->StartSequence([](int& n) -> Sequence {
    co_await NextFrame();
    co_await NextFrame();
    ++n;
  }(after));
  scene.RunFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scene.runningSequences(), 0u);
}

}  // namespace
