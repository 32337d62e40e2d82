#include <algorithm>

#include "ToolFixture.h"
#include "physics/Optout.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSystem.h"
#include "tools/SelectionController.h"

using namespace engine;
using namespace game;
using namespace tools_test;

namespace {

std::vector<std::string> UsesHeard() {
  std::vector<std::string> out;
  for (auto& h : MessageLog::Heard())
    if (h.find(":Suspended") == std::string::npos) out.push_back(h);
  return out;
}

int CountHeard(const std::string& entry) {
  auto& h = MessageLog::Heard();
  return static_cast<int>(std::count(h.begin(), h.end(), entry));
}

}  // namespace

TEST_F(ToolScene, DragPullsTheCrateToTheFingerAndThrowsItOnRelease) {
  PhysicalBehaviour* crate = Crate("Crate", {0, 0}, 2);
  auto* body = crate->gameObject().GetComponent<Rigidbody2D>();
  Frames(1);
  Press({0, 0});
  Frames(1);
  ASSERT_NE(Joint(), nullptr);
  EXPECT_EQ(Joint()->connectedBody(), body);
  EXPECT_FLOAT_EQ(dragger->mass(), 20);  // ten times the held mass
  EXPECT_FLOAT_EQ(dragger->drag(), 150);
  EXPECT_EQ(DragTool::GetHeldObject(scene), crate);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Crate"});

  for (int i = 1; i <= 10; ++i) {
    Move({0.3f * static_cast<float>(i), 0.1f * static_cast<float>(i)});
    Frames(1);
  }
  Frames(60);
  EXPECT_NEAR(crate->transform().position().x, 3, 0.05);
  EXPECT_NEAR(crate->transform().position().y, 1, 0.05);

  // A quick flick to the right, let go while moving: the crate flies on by itself.
  for (int i = 1; i <= 8; ++i) {
    Move({3 + 0.3f * static_cast<float>(i), 1});
    Frames(1);
  }
  Lift();
  Frames(1);
  EXPECT_EQ(Joint(), nullptr);
  EXPECT_FLOAT_EQ(dragger->mass(), DragTool::IdleDraggerMass);
  EXPECT_EQ(DragTool::GetHeldObject(scene), nullptr);
  Vec2 v = body->velocity();
  EXPECT_GT(v.x, 3);
  EXPECT_LT(std::abs(v.y), v.x / 3);
  float x = crate->transform().position().x;
  Frames(25);
  EXPECT_GT(crate->transform().position().x, x + 1);
}

TEST_F(ToolScene, AnObjectGrabbedOffCentreSwingsAboutTheGrabPoint) {
  PhysicalBehaviour* crate = Crate("Crate", {0, 0}, 1);
  Frames(1);
  Press({0.4f, 0.4f});  // the upper right corner
  Frames(1);
  EXPECT_NEAR(Drag()->offset.x, 0.4, 1e-3);
  EXPECT_NEAR(Drag()->offset.y, 0.4, 1e-3);

  scene.System<PhysicsWorld>().SetGravity({0, -10});
  const Vec2 grab{0.4f, 0.4f};
  const float arm = Vec2(0.4f, 0.4f).Length();
  float lowest = 1, minAngle = 0, maxAngle = 0;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    Vec2 p = crate->transform().position().xy();
    ASSERT_NEAR(Vec2::Distance(p, grab), arm, 0.05) << "frame " << i;  // hangs from the finger
    lowest = std::min(lowest, p.y);
    minAngle = std::min(minAngle, crate->transform().rotation());
    maxAngle = std::max(maxAngle, crate->transform().rotation());
  }
  EXPECT_LT(lowest, grab.y - arm * 0.9f);  // swung down under the grab point
  EXPECT_GT(maxAngle - minAngle, 40);      // freely: the motor is off until a button is used
  EXPECT_FALSE(Joint()->useMotor());
}

TEST_F(ToolScene, AQuickGrabTakesWhatWasUnderThePress) {
  // Pressed near the edge of a heavy crate and pulled away before the next frame.
  PhysicalBehaviour* crate = Crate("Crate", {0, 0}, 60);
  Frames(1);
  Press({0.4f, 0});
  Move({1.2f, 0});
  Frames(1);
  EXPECT_EQ(DragTool::GetHeldObject(scene), crate);
  ASSERT_NE(Joint(), nullptr);
  EXPECT_NEAR(Drag()->offset.x, 0.4, 1e-3);  // held where it was pressed
  Frames(40);
  EXPECT_NEAR(crate->transform().position().x, 0.8, 0.05);  // and pulled after the finger
}

TEST_F(ToolScene, TurnButtonsStepOnATapAndTurnSteadilyWhileHeld) {
  const float step = DragTool::TurnStep;
  // Held for one second: the step at once, the steady rate after the repeat delay.
  const float heldSecond = step + (1 - DragTool::TurnRepeatDelay) * DragTool::TurnRate;
  struct Case {
    const char* name;
    bool left, right;
    int heldFrames;  // 0: a tap (down and up between two physics steps)
    float degrees;   // anticlockwise positive
    float mass;
  } cases[] = {
      {"tap left", true, false, 0, step, 2},
      {"tap right", false, true, 0, -step, 2},
      {"tap left, heavy crate", true, false, 0, step, 60},
      {"held left", true, false, 50, heldSecond, 2},
      {"held right, heavy crate", false, true, 50, -heldSecond, 60},
      // The two steps cancel out; the steady turn goes left.
      {"both held: left wins", true, true, 50, (1 - DragTool::TurnRepeatDelay) * DragTool::TurnRate, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicalBehaviour* crate = Crate(c.name, {0, 0}, c.mass);
    Frames(1);
    Press({0, 0});
    Frames(15);
    float a0 = crate->transform().rotation();
    EXPECT_FALSE(Joint()->useMotor());  // swings freely until a button is used
    if (c.left) Drag()->RotateLeft();
    if (c.right) Drag()->RotateRight();
    Frames(c.heldFrames);
    Drag()->DisableRotate();
    Frames(30);  // the motor settles on the new angle
    EXPECT_NEAR(crate->transform().rotation() - a0, c.degrees, 1.5);

    // Let go of the buttons: the motor stays on and holds the angle.
    float a1 = crate->transform().rotation();
    Frames(25);
    EXPECT_NEAR(crate->transform().rotation(), a1, 0.5);
    EXPECT_TRUE(Joint()->useMotor());
    Lift();
    Frames(1);
    scene.Destroy(&crate->gameObject());
    Frames(1);
  }
}

TEST_F(ToolScene, WhilePausedSelectedObjectsFollowTheFingerAndTurnInRealTime) {
  PhysicalBehaviour* parent = Crate("Parent", {0, 0});
  GameObject* childGo = scene.CreateObject("Child", &parent->gameObject());
  childGo->transform().SetLocalPosition(Vec3(0, 2, 0));
  auto* child = childGo->AddComponent<PhysicalBehaviour>();
  Frames(1);
  Selection().Select(std::vector<PhysicalBehaviour*>{parent, child}, false);
  Press({0, 0});
  Frames(15);
  global->SetPaused(true);
  Frames(30);
  ASSERT_LT(scene.time().timeScale, 0.01f);

  // Moving the finger moves the selection once: the child rides with its parent.
  Vec3 parentAt = parent->transform().position(), childAt = child->transform().position();
  Move({1, 0});
  Frames(1);
  EXPECT_NEAR(parent->transform().position().x, parentAt.x + 1, 1e-3);
  EXPECT_NEAR(child->transform().position().x, childAt.x + 1, 1e-3);
  EXPECT_NEAR(child->transform().position().y, childAt.y, 1e-3);

  // Turning about the finger in real time, a step and then steadily, as through the joint; right
  // wins when both are held.
  const float steady = (1 - DragTool::TurnRepeatDelay) * DragTool::TurnRate;
  struct Case {
    bool left, right;
    float degrees;  // after a second
  } cases[] = {{false, true, -(DragTool::TurnStep + steady)},
               {true, false, DragTool::TurnStep + steady},
               {true, true, -steady}};
  for (const Case& c : cases) {
    Drag()->DisableRotate();
    if (c.left) Drag()->RotateLeft();
    if (c.right) Drag()->RotateRight();
    float a0 = parent->transform().rotation();
    Frames(50);
    EXPECT_NEAR(parent->transform().rotation() - a0, c.degrees, 0.5) << c.left << c.right;
    EXPECT_NEAR(parent->transform().position().x, 1, 1e-3);  // the finger is at its centre
  }
}

TEST_F(ToolScene, UseButtonSendsUseThenUseContinuousAndUseStop) {
  PhysicalBehaviour* gun = Crate("Gun", {0, 0});
  scene.CreateObject("Barrel", &gun->gameObject())->AddComponent<MessageLog>();
  PhysicalBehaviour* other = Crate("Other", {3, 0});
  Frames(1);
  Selection().Select(std::vector<PhysicalBehaviour*>{gun, other}, false);
  Press({0, 0});
  Frames(15);
  EXPECT_GT(CountHeard("Gun:Suspended"), 0);  // every held frame, to the held body only
  EXPECT_EQ(CountHeard("Other:Suspended"), 0);
  EXPECT_EQ(SelectedNames(),
            (std::vector<std::string>{"Gun", "Other"}));  // touching a selected one keeps all

  // One press: one "Use" to every selected object and its children, whatever the frame rate;
  // then nothing until the button has been held for holdDuration, then continuous use.
  MessageLog::Heard().clear();
  Drag()->ShootGun();
  Frames(20);  // 0.4 s
  EXPECT_EQ(CountHeard("Gun:Use"), 1);
  EXPECT_EQ(CountHeard("Barrel:Use"), 1);
  EXPECT_EQ(CountHeard("Other:Use"), 1);
  EXPECT_EQ(CountHeard("Gun:UseContinuous"), 0);
  Frames(10);  // past 0.5 s: continuous use every frame
  EXPECT_GE(CountHeard("Gun:UseContinuous"), 4);
  EXPECT_LE(CountHeard("Gun:UseContinuous"), 6);
  EXPECT_EQ(CountHeard("Gun:Use"), 1);
  auto heard = UsesHeard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "Gun:Use");

  // A second press uses once more.
  Drag()->ShootGunCallback();
  MessageLog::Heard().clear();
  Drag()->ShootGun();
  Frames(3);
  EXPECT_EQ(CountHeard("Gun:Use"), 1);
  EXPECT_EQ(CountHeard("Gun:UseContinuous"), 0);

  MessageLog::Heard().clear();
  Drag()->ShootGunCallback();
  EXPECT_EQ(UsesHeard(), (std::vector<std::string>{"Gun:UseStop", "Barrel:UseStop", "Other:UseStop"}));
  Frames(5);
  EXPECT_TRUE(UsesHeard().size() == 3u);  // released: nothing more

  // Lifting the finger while the button is held stops the held object only.
  Drag()->ShootGun();
  Frames(2);
  MessageLog::Heard().clear();
  Lift();
  Frames(1);
  EXPECT_EQ(UsesHeard(), (std::vector<std::string>{"Gun:UseStop", "Barrel:UseStop"}));
}

TEST_F(ToolScene, UseButtonIsSilentWhileTheHoldingFingerIsOverTheInterface) {
  Crate("Gun", {0, 0});
  Frames(1);
  Press({0, 0});
  Frames(15);
  Drag()->ShootGun();
  UiCanvas& hud = scene.System<UiSystem>().AddCanvas("HUD");
  auto* panel = hud.Add<UiPanel>();
  panel->Stretch();
  Frames(1);  // the panel shows up under the finger
  MessageLog::Heard().clear();
  Frames(10);
  EXPECT_TRUE(UsesHeard().empty());
  panel->visible = false;
  Frames(2);
  EXPECT_GT(CountHeard("Gun:Use"), 0);
}

TEST_F(ToolScene, UndraggableObjectsAreNeverGrabbedAndBlockTheHoldOfTheSelection) {
  PhysicalBehaviour* fixed = Crate("Fixed", {0, 0});
  scene.CreateObject("Bolt", &fixed->gameObject())->AddComponent<Undraggable>();
  PhysicalBehaviour* loose = Crate("Loose", {3, 0});
  Frames(1);

  float idleMass = dragger->mass();
  Press({0, 0});
  Frames(20);
  Move({1, 1});
  Frames(30);
  EXPECT_EQ(Joint(), nullptr);
  EXPECT_FLOAT_EQ(dragger->mass(), idleMass);
  EXPECT_NEAR(fixed->transform().position().x, 0, 1e-4);
  Lift();
  Frames(1);

  // An undraggable object among the selection stops the hold of any other: no pull, no use.
  Selection().Select(std::vector<PhysicalBehaviour*>{fixed, loose}, false);
  Press({3, 0});
  Frames(20);
  Drag()->ShootGun();
  Move({4, 1});
  Frames(30);
  EXPECT_NEAR(loose->transform().position().x, 3, 0.05);
  EXPECT_EQ(CountHeard("Loose:Suspended"), 0);
  EXPECT_EQ(CountHeard("Loose:Use"), 0);
}
