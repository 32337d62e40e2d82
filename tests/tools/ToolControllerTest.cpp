#include <algorithm>
#include <functional>

#include "ToolFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSystem.h"
#include "screen/CameraControlBehaviour.h"
#include "support/LogCapture.h"
#include "tools/SelectionController.h"
#include "tools/ToolBar.h"
#include "world/DialogBox.h"

using namespace engine;
using namespace game;
using namespace tools_test;

namespace {
using Names = std::vector<std::string>;
Names Sorted(Names n) {
  std::sort(n.begin(), n.end());
  return n;
}
}  // namespace

TEST_F(ToolScene, TapSelectsWithoutHoldingAndTouchesPickOrKeepTheSelection) {
  PhysicalBehaviour* a = Crate("A", {0, 0});
  PhysicalBehaviour* b = Crate("B", {3, 0});
  Frames(1);
  controller->SetTool(1);
  auto* probe = dynamic_cast<ProbeTool*>(controller->CurrentTool());
  ASSERT_NE(probe, nullptr);

  Press({0, 0});
  Frames(5);  // 0.1 s: a tap
  Lift();
  Frames(1);
  EXPECT_EQ(probe->calls, (Names{"chosen", "select", "deselect"}));
  EXPECT_EQ(probe->ActiveSingleSelected.Get(), nullptr);
  EXPECT_EQ(SelectedNames(), Names{"A"});  // released over the selected object: kept

  Press({0, 0});
  Frames(15);
  EXPECT_EQ(probe->calls.back(), "hold");
  EXPECT_EQ(probe->ActiveSingleSelected.Get(), a);
  Lift();
  Frames(1);

  // Touching a selected object keeps the whole selection, another one replaces it.
  Selection().Select(std::vector<PhysicalBehaviour*>{a, b}, false);
  Press({0, 0});
  Frames(2);
  Lift();
  Frames(1);
  EXPECT_EQ(SelectedNames(), (Names{"A", "B"}));
  Crate("C", {6, 0});
  Frames(1);
  Press({6, 0});
  Frames(2);
  EXPECT_EQ(SelectedNames(), Names{"C"});
  Lift();
  Frames(1);

  // A touch on empty space clears the selection at once.
  Press({0, 3});
  Frames(1);
  EXPECT_TRUE(SelectedNames().empty());
  Lift();
  Frames(1);
}

TEST_F(ToolScene, HoldThresholdCountsScaledTime) {
  Crate("A", {0, 0});
  Frames(1);
  controller->SetTool(1);
  auto* probe = dynamic_cast<ProbeTool*>(controller->CurrentTool());
  scene.time().timeScale = 0.2f;  // slow motion: 0.2 s of hold take a second
  global->timeScaleTarget = 0.2f;
  Press({0, 0});
  Frames(45);
  EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "hold"), 0);
  Frames(10);
  EXPECT_EQ(probe->calls.back(), "hold");
}

TEST_F(ToolScene, NothingHappensBehindThePauseMenuDialogsOrInterfaceBlockers) {
  Crate("A", {0, 0});
  Frames(1);
  struct Case {
    const char* name;
    std::function<void(bool)> gate;
  } cases[] = {
      {"pause menu", [&](bool on) { global->pausedMenu = on; }},
      {"dialog box", [&](bool on) { DialogBox::OpenDialogboxCount(scene) += on ? 1 : -1; }},
      {"interface blocker", [&](bool on) { on ? global->AddUiBlocker() : global->RemoveUiBlocker(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.gate(true);
    Press({0, 0});
    Frames(20);
    EXPECT_TRUE(SelectedNames().empty());
    EXPECT_EQ(Joint(), nullptr);
    EXPECT_EQ(Drag()->ActiveSingleSelected.Get(), nullptr);
    Lift();
    Frames(2);
    c.gate(false);
    scene.time().timeScale = 1;
    Frames(1);
  }

  // A hold in progress is frozen, release included, and goes on when the gate opens.
  Press({0, 0});
  Frames(15);
  ASSERT_NE(Joint(), nullptr);
  global->AddUiBlocker();
  float held = controller->touchStartTime;
  Frames(10);
  EXPECT_FLOAT_EQ(controller->touchStartTime, held);
  global->RemoveUiBlocker();
  Frames(1);
  EXPECT_GT(controller->touchStartTime, held);
  EXPECT_NE(Joint(), nullptr);
}

TEST_F(ToolScene, ATouchThatBeginsOnTheInterfaceSelectsNothingButItsReleaseStillEscapes) {
  Crate("A", {0, 0});
  PhysicalBehaviour* b = Crate("B", {3, 0});
  Frames(1);
  Selection().Select(b, false);
  UiCanvas& hud = scene.System<UiSystem>().AddCanvas("HUD");
  auto* panel = hud.Add<UiPanel>();
  panel->Stretch();

  Press({0, 0});
  Frames(20);
  EXPECT_EQ(SelectedNames(), Names{"B"});
  EXPECT_EQ(Joint(), nullptr);
  Lift();
  Frames(1);
  EXPECT_TRUE(SelectedNames().empty());  // lifted over an unselected object

  // Tool buttons do not count as the interface.
  panel->tag = "Tools";
  Press({0, 0});
  Frames(2);
  EXPECT_EQ(SelectedNames(), Names{"A"});
  EXPECT_NE(Joint(), nullptr);
}

TEST_F(ToolScene, SwitchingToolsEndsTheHoldAndKeepsEachToolsState) {
  Crate("A", {0, 0});
  Frames(1);
  std::vector<int> changes;
  controller->ToolChanged.Subscribe(
      [&](ToolControllerBehaviour&, ToolControllerBehaviour::ToolChangeEventArgs e) {
        changes.push_back(e.Index);
      });
  DragTool* drag = Drag();
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(DragTool::Main(scene), drag);

  Press({0, 0});
  Frames(15);
  ASSERT_NE(Joint(), nullptr);
  controller->SetTool(1);  // mid-hold
  Frames(1);
  EXPECT_EQ(Joint(), nullptr);
  EXPECT_FLOAT_EQ(dragger->mass(), DragTool::IdleDraggerMass);
  EXPECT_EQ(drag->ActiveSingleSelected.Get(), nullptr);
  EXPECT_FALSE(controller->isCurrentlyHolding);
  auto* probe = dynamic_cast<ProbeTool*>(controller->CurrentTool());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Rigidbody.Get(), dragger);
  Frames(20);
  EXPECT_EQ(probe->calls, Names{"chosen"});  // the touch in progress is not the new tool's
  Lift();
  Frames(1);

  testing_support::LogCapture log;
  controller->SetToolByName("NoSuchTool");
  controller->SetTool(7);  // a tool class nobody registered
  controller->SetTool(99);
  EXPECT_EQ(controller->CurrentToolIndex(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LightningTool"));

  input.PressKey(Key::Num1);
  Frames(1);
  EXPECT_EQ(controller->CurrentTool(), drag);  // made once, kept
  EXPECT_EQ(Names(probe->calls.end() - 2, probe->calls.end()), (Names{"unchosen", "deselect"}));
  input.PressKey(Key::Num2);
  Frames(1);
  EXPECT_EQ(controller->CurrentTool(), probe);
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
}

TEST_F(ToolScene, KeysDriveTheDragButtons) {
  Crate("A", {0, 0});
  Frames(1);
  input.KeyEvent(Key::Q, true);
  Frames(1);
  EXPECT_TRUE(Drag()->rotateLeft);
  input.KeyEvent(Key::Q, false);
  input.KeyEvent(Key::F, true);
  Frames(1);
  EXPECT_FALSE(Drag()->rotateLeft);
  EXPECT_TRUE(Drag()->isPointerDown);
  global->AddUiBlocker();  // letting go counts even behind a blocker
  input.KeyEvent(Key::F, false);
  Frames(1);
  EXPECT_FALSE(Drag()->isPointerDown);
}

TEST_F(ToolScene, LongPressOnEmptySpaceBoxSelectsPhysicalObjects) {
  Crate("A", {0, 0});
  Crate("B", {2, 0});
  PhysicalBehaviour* c = Crate("C", {6, 0});
  // A collider on a child of a physical object does not count by itself.
  GameObject* fin = scene.CreateObject("Fin", &c->gameObject());
  fin->transform().SetLocalPosition(Vec3(-5, 1.2f, 0));
  fin->AddComponent<BoxCollider2D>();
  Frames(1);

  auto boxSelect = [&](Vec2 from, Vec2 to, int holdFrames) {
    Press(from);
    Frames(holdFrames);
    Move(to);
    Frames(2);
    Lift();
    Frames(1);
  };

  Press({-1, 1.5f});
  Frames(30);  // 0.6 s
  EXPECT_TRUE(controller->isSelecting);
  Move({2.8f, -1});
  Frames(2);
  EXPECT_TRUE(controller->box().shown);
  EXPECT_NEAR(controller->box().sizeMetres.x, 3.8 * Global::MetricMultiplier, 1e-3);
  EXPECT_NEAR(controller->box().sizeMetres.y, -2.5 * Global::MetricMultiplier, 1e-3);
  EXPECT_NEAR(controller->box().sizePixels.x, 3.8 * 72, 0.5);
  Lift();
  Frames(1);
  EXPECT_FALSE(controller->isSelecting);
  EXPECT_EQ(Sorted(SelectedNames()), (Names{"A", "B"}));

  // Held too briefly: no box.
  boxSelect({-1, 1.5f}, {2.8f, -1}, 20);
  EXPECT_TRUE(SelectedNames().empty());

  // A drag shorter than about 14 pixels is no box, and the selection stays cleared.
  Selection().Select(c, false);
  boxSelect({-1, 1.5f}, {-1 + 0.1f, 1.5f + 0.1f}, 30);
  EXPECT_TRUE(SelectedNames().empty());

  // Switched off by the user.
  controller->BlockSelectionTool();
  boxSelect({-1, 1.5f}, {2.8f, -1}, 30);
  EXPECT_TRUE(SelectedNames().empty());
  controller->BlockSelectionTool();

  // A tool that owns holds on empty space never opens a box.
  controller->SetTool(1);
  boxSelect({-1, 1.5f}, {2.8f, -1}, 30);
  EXPECT_TRUE(SelectedNames().empty());
}

TEST(SelectionControllerTest, KeepsOrderAndNeverHoldsAnObjectTwice) {
  Scene scene;
  auto make = [&](const char* n) { return scene.CreateObject(n)->AddComponent<PhysicalBehaviour>(); };
  PhysicalBehaviour *a = make("a"), *b = make("b"), *c = make("c");
  SelectionController sel;
  sel.Register(scene);
  EXPECT_EQ(SelectionController::Main(scene), &sel);
  int raised = 0;
  sel.SelectionChanged.Subscribe([&](SelectionController&) { ++raised; });
  sel.Select(std::vector<PhysicalBehaviour*>{b, a, b}, false);
  sel.Select(a, true);  // already there: unchanged, still raised
  EXPECT_EQ(sel.Alive(), (std::vector<PhysicalBehaviour*>{b, a}));
  EXPECT_EQ(raised, 2);
  sel.Select(c, false);
  EXPECT_EQ(sel.Alive(), (std::vector<PhysicalBehaviour*>{c}));
  sel.Select(a, true);
  scene.DestroyImmediate(&c->gameObject());
  EXPECT_EQ(sel.Alive(), (std::vector<PhysicalBehaviour*>{a}));  // readers skip the dead
  sel.Deselect(b);
  sel.Deselect(a);
  EXPECT_TRUE(sel.Alive().empty());
}

TEST_F(ToolScene, OutlinesShowOnSelectedAndHoveredObjectsButNotTheHeldOneOrUnderTheInterface) {
  PhysicalBehaviour* a = Crate("A", {0, 0});
  PhysicalBehaviour* b = Crate("B", {3, 0});
  PhysicalBehaviour* c = Crate("C", {6, 0});
  Frames(1);
  Selection().Select(c, false);
  Press({0, 0});
  Frames(15);
  EXPECT_FALSE(a->ShowOutline());  // held: selected and hovered, yet no outline
  EXPECT_FALSE(b->ShowOutline());
  EXPECT_FALSE(c->ShowOutline());  // left the selection when A was touched
  Lift();
  Frames(2);
  EXPECT_TRUE(a->ShowOutline());
  input.MouseMove(WorldToScreen(scene, {3, 0}));  // the mouse hovers B, no button down
  Frames(3);
  EXPECT_TRUE(a->ShowOutline());
  EXPECT_TRUE(b->ShowOutline());

  UiCanvas& hud = scene.System<UiSystem>().AddCanvas("HUD");
  hud.Add<UiPanel>()->Stretch();
  Frames(1);
  EXPECT_FALSE(a->ShowOutline());
  EXPECT_FALSE(b->ShowOutline());
}

TEST_F(ToolScene, TheCameraControllerOpensTheContextMenuAndShowsTheDragButtonsDuringAHold) {
  Crate("A", {0, 0});
  GameObject* camGo = scene.Find("Main Camera");
  auto* cam = camGo->AddComponent<CameraControlBehaviour>();
  auto* fresh = CreateToolController(scene);  // one made after the camera finds it at start
  scene.Destroy(&controller->gameObject());
  controller = fresh;
  dragger = controller->gameObject().GetComponent<Rigidbody2D>();
  UiCanvas& hud = scene.System<UiSystem>().AddCanvas("HUD");
  cam->middleButtons = BuildDragButtons(hud, *controller);
  Frames(2);
  ASSERT_EQ(controller->controlBehaviour.Get(), cam);

  std::vector<Vec2> menus;
  controller->ContextMenuRequested.Subscribe([&](ToolControllerBehaviour&, Vec2 at) { menus.push_back(at); });
  Press({0, 0});
  Frames(2);
  Lift();
  Frames(2);
  EXPECT_TRUE(menus.empty());
  Press({0, 0});  // the second tap within half a second
  Frames(1);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_NEAR(menus[0].x, WorldToScreen(scene, {0, 0}).x, 0.5);

  Frames(15);  // now a hold: the camera stays put and the drag buttons show
  EXPECT_TRUE(cam->CurrentToolHoldsObject());
  EXPECT_TRUE(cam->middleButtons->visible);
  Lift();
  Frames(1);
  EXPECT_FALSE(cam->CurrentToolHoldsObject());
  EXPECT_FALSE(cam->middleButtons->visible);
}
