// Two play scenes alive at once, each with its own world registry, selection, tool controller,
// notifications, camera and random stream: what happens in one leaves the other as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "App.h"
#include "PlayScene.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "screen/CameraControlBehaviour.h"
#include "support/TempFolder.h"
#include "tools/SelectionController.h"
#include "tools/ToolControllerBehaviour.h"
#include "world/Global.h"
#include "world/NotificationControllerBehaviour.h"

namespace {

using engine::Scene;
using game::Global;

// What a scene's state looks like from outside, to compare before and after.
struct Picture {
  size_t objects = 0;
  size_t registered = 0;
  size_t selected = 0;
  int notifications = 0;
  int frames = 0;
  std::vector<engine::Vec2> bodies;
  bool operator==(const Picture&) const = default;
};

Picture Take(Scene& s) {
  Picture p;
  p.objects = s.objectCount();
  p.registered = Global::main(s)->PhysicalObjectsInWorld.size();
  p.selected = game::SelectionController::Main(s)->SelectedObjects().size();
  p.notifications = game::NotificationControllerBehaviour::main(s)->notificationCount;
  p.frames = s.time().frameCount;
  for (auto* rb : s.FindObjectsOfType<engine::Rigidbody2D>(true)) p.bodies.push_back(rb->position());
  return p;
}

int RunScript(Scene& s, const std::string& script) {
  std::ostringstream out, err;
  engine::Scenario scenario(s, out, err);
  int code = scenario.Run(script, "two-scenes");
  EXPECT_EQ(code, engine::Scenario::kOk) << err.str();
  return code;
}

TEST(TwoScenes, EachKeepsItsOwnServicesAndNeitherTouchesTheOther) {
  testing_support::TempFolder data;
  engine::Files::SetDataFolder(data.path());
  sandbox::RegisterAppClasses();
  Scene a("A");
  sandbox::BuildPlayScene(a);
  Scene b("B");  // the newer scene, and the active one
  sandbox::BuildPlayScene(b);
  a.RunFrames(2);
  b.RunFrames(2);

  // One of each per scene, never shared.
  ASSERT_NE(Global::main(a), nullptr);
  ASSERT_NE(Global::main(b), nullptr);
  EXPECT_NE(Global::main(a), Global::main(b));
  EXPECT_EQ(&Global::main(a)->scene(), &a);
  EXPECT_NE(game::SelectionController::Main(a), game::SelectionController::Main(b));
  EXPECT_NE(game::ToolControllerBehaviour::Main(a), game::ToolControllerBehaviour::Main(b));
  EXPECT_EQ(&game::ToolControllerBehaviour::Main(a)->scene(), &a);
  EXPECT_NE(game::NotificationControllerBehaviour::main(a), game::NotificationControllerBehaviour::main(b));
  EXPECT_EQ(&game::CameraControlBehaviour::main(a)->scene(), &a);

  // Spawning, selecting, notifying and stepping in A (the older, inactive scene).
  const Picture before = Take(b);
  std::ostringstream out, err;
  engine::Scenario inA(a, out, err);
  ASSERT_EQ(inA.Run("spawn Prefabs/Props/WoodenCrateSmall at 0 3 as crate\n"
                    "spawn Prefabs/People/Human at 3 1.2 as person\n"
                    "step frames 2\n"),
            engine::Scenario::kOk)
      << err.str();
  engine::GameObject* crate = inA.FindObject("crate");
  ASSERT_NE(crate, nullptr);
  auto* crateBody = crate->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(crateBody, nullptr);
  const float startHeight = crateBody->position().y;
  game::SelectionController::Main(a)->Select(crate->GetComponent<game::PhysicalBehaviour>(), false);
  const int shownInA = game::NotificationControllerBehaviour::main(a)->notificationCount;  // the hints
  game::NotificationControllerBehaviour::Show(a, "only in A");
  Global::main(a)->SetPaused(false);
  a.RunFrames(30);

  EXPECT_LT(crateBody->position().y, startHeight) << "A's crate fell in A's own steps";
  EXPECT_EQ(game::SelectionController::Main(a)->SelectedObjects().size(), 1u);
  EXPECT_EQ(game::NotificationControllerBehaviour::main(a)->notificationCount, shownInA + 1);
  EXPECT_GT(Global::main(a)->PhysicalObjectsInWorld.size(), before.registered);
  EXPECT_TRUE(Take(b) == before) << "B is as it was";

  // And the other way round: B's steps, pause and seed leave A alone.
  const Picture aBefore = Take(a);
  const uint32_t aNext = engine::Random(a.random()).NextU32();
  Global::main(b)->SetPaused(true);
  ASSERT_EQ(RunScript(b, "seed 99\nstep frames 10\n"), 0);
  EXPECT_TRUE(Global::main(b)->Paused());
  EXPECT_FALSE(Global::main(a)->Paused());
  EXPECT_TRUE(Take(a) == aBefore) << "A is as it was";
  EXPECT_EQ(a.random().NextU32(), aNext) << "B's seed went to B's stream only";
}

}  // namespace
