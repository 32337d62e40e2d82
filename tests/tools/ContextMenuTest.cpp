/*
 * Exercises the context menu inside a running scene: a test creates objects, selects them, opens
 * the menu at a screen point and triggers buttons by pointer, key, script or direct call. It then
 * reads the effect on the objects, camera, notifications or log. The fixture wires the menu to its
 * own canvas and clears the static state that would carry over between tests. Many effects show
 * only after a frame has run, so the tests step frames between an action and its check.
 */
#include <sstream>

#include "ToolFixture.h"
#include "physics/CompanionComponents.h"
#include "platform/Layers.h"
#include "platform/Scenario.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"
#include "support/LogCapture.h"
#include "tools/ContextMenuBehaviour.h"
#include "tools/ContextMenuView.h"
#include "tools/FreezeBehaviour.h"
#include "tools/SelectionController.h"
#include "world/ContextMenuOptionComponent.h"
#include "world/NotificationControllerBehaviour.h"

using namespace engine;
using namespace game;
using namespace tools_test;

namespace {

// Counts the deletions a root object hears.
class DeleteLog : public Component {
  SANDBOX_COMPONENT(DeleteLog)
 public:
  // One count shared by all instances, so it can still be read after the objects that heard the
  // message are gone.
  static int& heard() {
    static int n = 0;
    return n;
  }
  void OnUserDelete() { ++heard(); }
};
// The message reaches the method only through this binding; OnUserDelete is not an override.
SANDBOX_DEFINE_COMPONENT(DeleteLog)
void DeleteLog::Describe(ClassBuilder<DeleteLog>& c) { c.Handle(msg::OnUserDelete, &DeleteLog::OnUserDelete); }

struct MenuScene : ToolScene {
  // Initialised after the ToolScene base is built, so the scene already exists here.
  UiCanvas& hud = scene.System<UiSystem>().AddCanvas("HUD");
  ContextMenuBehaviour* menu = nullptr;

  MenuScene() {
    CollisionMatrix::Load();
    DeleteLog::StaticClass();
    // This count and the backlog are static and survive the previous test; left alone, they would
    // break the exact comparisons in the delete test.
    DeleteLog::heard() = 0;
    NotificationControllerBehaviour::backlog().clear();
    // The behaviour has to exist first, because the builder takes it by reference and attaches the
    // interface to it.
    menu = scene.CreateObject("Context menu")->AddComponent<ContextMenuBehaviour>();
    BuildContextMenu(hud, *menu);
    Frames(1);
  }

  void Open(std::vector<PhysicalBehaviour*> objects, Vec2 at = {640, 360}) {
    // Passing false replaces the current selection, while true adds to it. The menu is shown
    // afterwards because it builds its buttons from the selection it finds at that moment.
    Selection().Select(objects, false);
    menu->Show(at);
    Frames(1);  // lays the new buttons out
  }
  // Looks among the buttons contributed by the selected objects. The result is null when there is
  // no such button, so tests can also use it to prove absence.
  UiButton* Dynamic(const std::string& identity) const {
    return dynamic_cast<UiButton*>(menu->ButtonParent->FindChild(identity));
  }
  // Looks among the buttons that are there for every selection, which sit directly in the
  // scrolling list's content.
  UiButton* Fixed(const std::string& identity) const {
    return dynamic_cast<UiButton*>(menu->List->content().FindChild(identity));
  }
  void Click(UiElement& e) {
    // Element rectangles are in canvas units but pointer events are in screen pixels, hence the
    // scale.
    Vec2 at = e.rect().center() * hud.scale();
    hud.Pointer({3, PointerPhase::Down, at, 0, true});
    hud.Pointer({3, PointerPhase::Up, at, 0, true});
  }
  // Keeps the order in which the menu offers the buttons, which the tests compare exactly.
  std::vector<std::string> Offered() const {
    std::vector<std::string> ids;
    for (auto& b : menu->offered) ids.push_back(b.Identity);
    return ids;
  }
};

}  // namespace

TEST_F(MenuScene, ButtonsOfOneIdentityMergeAcrossTheSelectionAndConditionsCountAtOpening) {
  PhysicalBehaviour* a = Crate("A", {0, 0});
  PhysicalBehaviour* b = Crate("B", {3, 0});
  Frames(1);
  int raisedA = 0, raisedB = 0, live = 7;
  bool late = false;
  // Both crates use the identity "plusDuration" with different labels, so the merged button cannot
  // show either label and falls back on the shared description.
  a->ContextMenuOptions->Buttons.emplace_back("plusDuration", "Threshold 1", "Increase threshold",
                                              [&] { ++raisedA; });
  a->ContextMenuOptions->Buttons.emplace_back([&] { return late; }, "late", "Late", "Offered when late",
                                              [] {});
  // The label is a function here, and the action list is empty: a button that only shows a value
  // is still offered.
  a->ContextMenuOptions->Buttons.emplace_back(
      "count", [&] { return "Count " + std::to_string(live); }, "Shows the count",
      ContextMenuButton::ActionList{});
  b->ContextMenuOptions->Buttons.emplace_back("plusDuration", "Threshold 2", "Increase threshold",
                                              [&] { ++raisedB; });

  Open({a, b});
  // "late" is missing because its condition was false at opening, and "plusDuration" appears once
  // although both crates have it.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"plusDuration", "count"}));
  EXPECT_TRUE(menu->Separator->visible);
  UiButton* plus = Dynamic("plusDuration");
  UiButton* count = Dynamic("count");
  ASSERT_TRUE(plus && count);
  EXPECT_EQ(plus->label, "Increase threshold");  // merged: the description
  live = 8;
  Frames(1);
  EXPECT_EQ(count->label, "Count 8");  // labels are asked every frame

  // Hovering a button shows its description as the tooltip.
  Vec2 over = plus->rect().center() * hud.scale();
  hud.Pointer({4, PointerPhase::Move, over, 0, false});
  EXPECT_TRUE(menu->ToolTipTextMesh->parent()->visible);
  // The tooltip is the description with a full stop added.
  EXPECT_EQ(menu->ToolTipTextMesh->text, "Increase threshold.");
  // The corner of the screen is off the button, so this ends the hover.
  hud.Pointer({4, PointerPhase::Move, {1, 1}, 0, false});
  EXPECT_FALSE(menu->ToolTipTextMesh->parent()->visible);

  late = true;  // too late for this opening
  Frames(1);
  EXPECT_EQ(Dynamic("late"), nullptr);
  // One click runs the action of each merged button, A's and B's, and then closes the menu.
  Click(*plus);
  EXPECT_EQ(raisedA, 1);
  EXPECT_EQ(raisedB, 1);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_FALSE(menu->panel->visible);

  // Opening again rebuilds from the selection of that moment.
  Open({b, a});
  // Order follows the selection: B comes first and brings "plusDuration", then A adds "late",
  // whose condition now holds, and "count".
  EXPECT_EQ(Offered(), (std::vector<std::string>{"plusDuration", "late", "count"}));
  // Three and not five: the two buttons of the first opening were dropped, not added to.
  EXPECT_EQ(menu->DynamicButtons.size(), 3u);
  menu->Hide();

  PhysicalBehaviour* plain = Crate("Plain", {6, 0});
  Frames(1);
  // With nothing contributed by the selection, the separator has nothing to divide and is hidden.
  Open({plain});
  EXPECT_TRUE(menu->offered.empty());
  EXPECT_TRUE(menu->DynamicButtons.empty());
  EXPECT_FALSE(menu->Separator->visible);
}

TEST_F(MenuScene, AnObjectsOwnSkinButtonsAppearAndSwitchItsSprite) {
  PhysicalBehaviour* crate = Crate("Crate", {0, 0});
  auto* sr = crate->gameObject().AddComponent<SpriteRenderer>();
  auto* skins = crate->gameObject().AddComponent<RandomSpriteBehaviour>();
  skins->sprites = {Sprite::Load("Sprites/Props/Brick"), Sprite::Load("Sprites/Props/Anvil"),
                    Sprite::Load("Sprites/Props/Mattress")};
  // The last of three sprites, so that one step forward has to wrap: 2 goes to 0, and the later
  // step back goes from 0 to 2.
  skins->chosenIndex = 2;
  // The behaviour puts its chosen sprite on the renderer during this frame, which the next line
  // relies on.
  Frames(1);
  ASSERT_EQ(sr->sprite, skins->sprites[2]);

  Open({crate});
  EXPECT_EQ(Offered(), (std::vector<std::string>{"nextSkin", "previousSkin"}));
  ASSERT_TRUE(Dynamic("nextSkin"));
  EXPECT_EQ(Dynamic("nextSkin")->label, "Next texture");
  Click(*Dynamic("nextSkin"));
  EXPECT_EQ(skins->chosenIndex, 0);  // wrapped past the end
  EXPECT_EQ(sr->sprite, skins->sprites[0]);
  EXPECT_FALSE(menu->isOpen());

  Open({crate});
  ASSERT_TRUE(menu->PressButton("previousSkin"));
  EXPECT_EQ(skins->chosenIndex, 2);
  // The successful press above closed the menu, and a closed menu refuses the press by returning
  // false.
  EXPECT_FALSE(menu->PressButton("previousSkin"));  // closed now
}

TEST_F(MenuScene, DeleteTellsEachRootOnceRemovesItAndSparesWhatMayNotBeDeleted) {
  PhysicalBehaviour* a = Crate("Crate", {0, 0});
  PhysicalBehaviour* fixedDown = Crate("Bolted", {3, 0});
  fixedDown->Deletable = false;
  GameObject* person = scene.CreateObject("Person");
  person->AddComponent<DeleteLog>();
  // Arm and leg are separate selected bodies under one root, so deleting limb by limb would tell
  // the person twice.
  PhysicalBehaviour* arm = Crate("Arm", {6, 0}, 2, person);
  PhysicalBehaviour* leg = Crate("Leg", {6, 2}, 2, person);
  a->gameObject().AddComponent<DeleteLog>();
  Frames(1);

  // Selects directly and not through Open, which would show the menu and so defeat the check on a
  // closed one.
  Selection().Select(std::vector<PhysicalBehaviour*>{arm, a, leg, fixedDown}, false);
  menu->DeleteAction();  // closed: nothing happens
  Frames(1);
  EXPECT_TRUE(a);

  Open({arm, a, leg, fixedDown});
  Click(*Fixed("delete"));
  Frames(1);
  EXPECT_FALSE(scene.Find("Person"));
  EXPECT_FALSE(scene.Find("Crate"));
  EXPECT_TRUE(scene.Find("Bolted"));
  // Four objects are selected, but the limbs share a root and the bolted crate is skipped, which
  // leaves two roots.
  EXPECT_EQ(DeleteLog::heard(), 2);  // the person once, however many limbs; the crate once
  // The notices name the root in capitals, not the limb, and follow the selection: the arm comes
  // first, so the person does too.
  EXPECT_EQ(NotificationControllerBehaviour::backlog(),
            (std::vector<std::string>{"<b>PERSON</b> removed", "<b>CRATE</b> removed"}));
  EXPECT_FALSE(menu->isOpen());
}

TEST_F(MenuScene, FreezeThawsAllWhenAnyIsFrozenAndRestoresTheMotion) {
  PhysicalBehaviour* a = Crate("A", {0, 0});
  PhysicalBehaviour* b = Crate("B", {3, 0});
  Frames(1);
  // Only B is frozen, which makes the selection mixed; the frame below lets the freeze turn its
  // body static.
  b->gameObject().AddComponent<FreezeBehaviour>();
  a->rigidbody->SetVelocity({2, 0});
  Frames(1);
  ASSERT_EQ(b->rigidbody->bodyType(), RigidbodyType2D::Static);

  Open({a, b});
  // One frozen object is enough for the label and the action to mean thawing, so A, which was
  // never frozen, must come out unchanged.
  EXPECT_EQ(Fixed("freeze")->label, "Unfreeze");
  menu->FreezeAction();
  Frames(1);
  EXPECT_FALSE(a->gameObject().GetComponent<FreezeBehaviour>());
  EXPECT_FALSE(b->gameObject().GetComponent<FreezeBehaviour>());
  EXPECT_EQ(b->rigidbody->bodyType(), RigidbodyType2D::Dynamic);

  Open({a, b});
  EXPECT_EQ(Fixed("freeze")->label, "Freeze");
  // Taken just before freezing, since a static body has no motion to compare with later.
  Vec2 before = a->rigidbody->velocity();
  menu->FreezeAction();
  // Lets the freeze take hold before the resting position is recorded; the ten frames after that
  // must not move it.
  Frames(3);
  EXPECT_EQ(a->rigidbody->bodyType(), RigidbodyType2D::Static);
  Vec2 held = a->transform().position().xy();
  Frames(10);
  EXPECT_NEAR((a->transform().position().xy() - held).Length(), 0, 1e-5);

  Open({a});
  menu->FreezeAction();
  Frames(1);
  EXPECT_EQ(a->rigidbody->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_NEAR(a->rigidbody->velocity().x, before.x, 1e-4);  // the motion it had when frozen
}

TEST_F(MenuScene, TogglesActOnTheWholeSelection) {
  PhysicalBehaviour* a = Crate("A", {0, 0}, 2);
  PhysicalBehaviour* b = Crate("B", {3, 0}, 10);
  // A plain child without a body of its own, there to show that "Use" travels down the hierarchy
  // of a selected object.
  GameObject* part = scene.CreateObject("Part", &a->gameObject());
  part->AddComponent<MessageLog>();
  auto* cam = scene.Find("Main Camera")->AddComponent<CameraControlBehaviour>();
  Frames(1);
  int debris = Layers::NameToLayer(ContextMenuBehaviour::NoCollideLayer);
  int objects = Layers::NameToLayer(ContextMenuBehaviour::CollideLayer);
  // A negative number would mean that the layer name is unknown, and the layer checks below would
  // prove nothing.
  ASSERT_GE(debris, 0);

  // Weightless, then weightful again.
  Open({a, b});
  menu->RunAction("weightless");
  // Weightless scales the mass by 0.02: 2 becomes 0.04 and 10 becomes 0.2. The second run has to
  // bring back the original mass and gravity.
  EXPECT_NEAR(a->rigidbody->mass(), 0.04, 1e-5);
  EXPECT_NEAR(b->rigidbody->mass(), 0.2, 1e-5);
  EXPECT_EQ(a->rigidbody->gravityScale(), 0);
  Open({a, b});
  menu->RunAction("weightless");
  EXPECT_NEAR(b->rigidbody->mass(), 10, 1e-4);
  EXPECT_EQ(b->rigidbody->gravityScale(), 1);

  // Out of collisions and back; the layer is kept for saving.
  Open({a, b});
  menu->RunAction("nocollide");
  EXPECT_EQ(a->gameObject().layer, debris);
  EXPECT_EQ(b->gameObject().GetComponent<LayerSerialisationBehaviour>()->Layer, debris);
  Open({a, b});
  // The label has flipped because the whole selection is now out of collisions.
  EXPECT_EQ(Fixed("nocollide")->label, "Collide");
  menu->RunAction("nocollide");
  EXPECT_EQ(b->gameObject().layer, objects);
  EXPECT_EQ(b->gameObject().GetComponent<LayerSerialisationBehaviour>()->Layer, objects);

  // Follow: some followed makes all followed; then none.
  cam->CurrentlyFollowing = {b};
  Open({a, b});
  menu->RunAction("follow");
  // Only B was followed before, so the action completes the set instead of switching it off.
  ASSERT_EQ(cam->CurrentlyFollowing.size(), 2u);
  EXPECT_EQ(cam->CurrentlyFollowing[0].Get(), a);  // all of them, in selection order
  EXPECT_EQ(cam->CurrentlyFollowing[1].Get(), b);
  Open({a, b});
  EXPECT_TRUE(menu->isFollowingObject());
  menu->RunAction("follow");
  EXPECT_TRUE(cam->CurrentlyFollowing.empty());

  // Ignite lights even what would not catch by chance; all burning, it puts them out.
  static PhysicalProperties wood;
  wood.Flammability = 0.3f;
  // Both crates keep a pointer to the same properties, which are static so that they outlive this
  // function's scope.
  a->Properties = b->Properties = &wood;
  b->Ignite(true);
  Open({a, b});
  // B burns but A does not, and the label offers to extinguish only once all of them burn.
  EXPECT_EQ(Fixed("ignite")->label, "Ignite");
  menu->RunAction("ignite");
  EXPECT_TRUE(a->OnFire() && b->OnFire());
  Open({a, b});
  EXPECT_EQ(Fixed("ignite")->label, "Extinguish");
  menu->RunAction("ignite");
  EXPECT_FALSE(a->OnFire() || b->OnFire());

  // Activate: "Use" down each selected object's hierarchy.
  MessageLog::Heard().clear();
  Open({a});
  menu->RunAction("activate");
  EXPECT_EQ(MessageLog::Heard(), (std::vector<std::string>{"A:Use", "Part:Use"}));
  EXPECT_FALSE(menu->isOpen());
  menu->RunAction("activate");  // closed: nothing
  // Still the two messages from the open menu, so the second call sent none.
  EXPECT_EQ(MessageLog::Heard().size(), 2u);
}

TEST_F(MenuScene, FixedButtonsGreyOutWhileTheyDoNotApply) {
  Open({});
  // This pointer is used again after the next opening: fixed buttons are kept, whereas those of
  // the selection are rebuilt.
  UiButton* del = Fixed("delete");
  EXPECT_FALSE(del->interactable);
  // The label is faded to a fifth of its opacity, so the button looks disabled as well as refusing
  // input.
  EXPECT_FLOAT_EQ(del->labelColour->a, 0.2f);
  PhysicalBehaviour* a = Crate("A", {0, 0});
  Frames(1);
  Open({a});
  EXPECT_TRUE(del->interactable);
  EXPECT_FLOAT_EQ(del->labelColour->a, 1);
  EXPECT_TRUE(del->icon.valid());

  // Has to be listening before the component is added, or the warning about the unknown property
  // would be missed.
  testing_support::LogCapture log;
  auto* odd = hud.Add<ContextMenuInteractableConditionalBehaviour>(*menu, "isSideways");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Property isSideways couldn't be found"));
  // Set by hand so that the next frame would reveal any change; a property that cannot be read
  // must not disable the button.
  odd->interactable = true;
  Frames(1);
  EXPECT_TRUE(odd->interactable);  // left as it was
  EXPECT_TRUE(log.Contains(LogLevel::Error, "isSideways"));
}

TEST_F(MenuScene, ThePanelOpensBesideTheFingerInsideTheScreenAndScrollsWhenTall) {
  PhysicalBehaviour* a = Crate("A", {0, 0});
  Frames(1);
  menu->InsetTop = 100;  // a status bar along the top
  menu->InsetBottom = 90;
  Open({a});
  const Vec2 canvas = hud.canvasSize();
  const Vec2 size = menu->panel->rect().size();
  ASSERT_GT(size.y, 7 * ContextMenuBehaviour::ButtonHeight);
  // 190 is the two insets together, 100 and 90. The panel must fit between them here, so that the
  // cases below test placement and not scrolling.
  ASSERT_LT(size.y, canvas.y - 190);
  const float s = hud.scale(), gap = ContextMenuBehaviour::PointerGap;
  struct Case {
    const char* where;
    Vec2 screen;  // pixels from the bottom left
    enum { Right, Left, Inside } side;
    bool level;  // there is room for the first button to sit level with the finger
  } cases[] = {
      {"middle", {600, 560}, Case::Right, true},
      {"near the right edge: to the left of the finger", {1200, 560}, Case::Left, true},
      {"near the top: below the status bar", {600, 710}, Case::Right, false},
      {"near the bottom: above the tool bar", {600, 5}, Case::Right, false},
      {"off the top left: pulled in", {-40, 900}, Case::Inside, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    menu->Show(c.screen);
    Frames(1);
    const UiRect r = menu->panel->rect();
    // Screen points count up from the bottom and canvas points down from the top, so y is flipped
    // before scaling. On a screen 720 pixels high at scale 1, y 560 becomes 160.
    const Vec2 finger{c.screen.x / s, (hud.screenSize().y - c.screen.y) / s};
    // The four bounds hold for every case, even for a finger off the screen; the small margin
    // absorbs float rounding.
    EXPECT_GE(r.x, menu->InsetLeft - 0.01f);
    EXPECT_LE(r.x + r.w, canvas.x - menu->InsetRight + 0.01f);
    EXPECT_GE(r.y, menu->InsetTop - 0.01f);
    EXPECT_LE(r.y + r.h, canvas.y - menu->InsetBottom + 0.01f);
    if (c.side == Case::Right) {
      EXPECT_NEAR(r.x, finger.x + gap, 0.01);
    }
    if (c.side == Case::Left) {
      EXPECT_NEAR(r.x + r.w, finger.x - gap, 0.01);
    }
    EXPECT_FALSE(r.Contains(finger));  // what was tapped stays in view
    // Near the top or bottom the panel is pushed inside the insets, so the first button cannot
    // line up with the finger there.
    if (c.level) {
      EXPECT_NEAR(Fixed("activate")->rect().center().y, finger.y, 0.5);
    }
  }

  // Taller than the room between the bars: as tall as the room, and the list scrolls.
  scene.System<UiSystem>().SetScreenSize({1280, 400});
  menu->Show({600, 200});
  Frames(1);
  const UiRect r = menu->panel->rect();
  EXPECT_NEAR(r.y, menu->InsetTop, 0.01);
  // The height is capped at the room left by the insets: a canvas 400 units high would leave 210.
  EXPECT_NEAR(r.h, hud.canvasSize().y - menu->InsetTop - menu->InsetBottom, 0.01);
  ASSERT_GT(menu->List->maxOffset().y, 0);
  hud.Wheel(r.center() * hud.scale(), {0, -3});
  EXPECT_GT(menu->List->scrollOffset().y, 0);
  // The last button can be scrolled to.
  menu->List->SetScrollOffset({0, 1e6f});
  // Applies the new offset to the element rectangles at once, without running a frame.
  hud.Layout();
  UiButton* last = Fixed("delete");
  EXPECT_LE(last->rect().y + last->rect().h, r.y + r.h);
  // A new opening starts at the top.
  menu->Show({600, 200});
  EXPECT_FLOAT_EQ(menu->List->scrollOffset().y, 0);
}

TEST_F(MenuScene, RightClickSelectsAndOpensAPressElsewhereClosesAndKeysAct) {
  PhysicalBehaviour* a = Crate("A", {0, 0});
  Crate("B", {3, 0});
  auto* cam = scene.Find("Main Camera")->AddComponent<CameraControlBehaviour>();
  Frames(1);
  // Press and release fall in separate frames, so the scene sees each as its own event.
  auto rightClick = [&](Vec2 world) {
    input.MouseButtonEvent(MouseButton::Right, true, WorldToScreen(scene, world));
    Frames(1);
    input.MouseButtonEvent(MouseButton::Right, false, WorldToScreen(scene, world));
    Frames(1);
  };

  Selection().Select(a, false);
  // B is not part of the selection, so the click replaces A with it before the menu opens.
  rightClick({3, 0});
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(menu->isOpen());
  // Adds A after B, which gives the order checked below.
  Selection().Select(a, true);
  rightClick({0, 0});  // on a selected object: the selection stays
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(menu->isOpen());
  rightClick({0, 5});  // empty space
  EXPECT_FALSE(menu->isOpen());

  // The key for follow, then Delete.
  input.PressKey(Key::C);
  Frames(2);
  // Closing the menu left the selection alone, so the key reaches both objects although no menu is
  // open.
  EXPECT_EQ(cam->CurrentlyFollowing.size(), 2u);
  input.PressKey(Key::Delete);
  Frames(2);
  EXPECT_FALSE(scene.Find("A"));
  EXPECT_FALSE(scene.Find("B"));
}

TEST_F(MenuScene, ScriptsSelectByNameOrBoxAndRunMenuActions) {
  RegisterToolScenarioCommands();
  PhysicalBehaviour* a = Crate("A", {0, 0});
  Crate("B", {2, 0});
  Crate("Far", {9, 0});
  // The box now touches two colliders of A, yet A must be selected only once.
  a->gameObject().AddComponent<BoxCollider2D>()->SetOffset({0.4f, 0});  // a second collider of A
  auto* skins = a->gameObject().AddComponent<RandomSpriteBehaviour>();
  skins->sprites = {Sprite::Load("Sprites/Props/Brick"), Sprite::Load("Sprites/Props/Anvil")};
  skins->chosenIndex = 0;
  a->gameObject().AddComponent<SpriteRenderer>();
  Frames(1);

  std::ostringstream out, err;
  Scenario script(scene, out, err);
  // The box spans x from -1 to 3, which takes in A at 0 and B at 2 and leaves out Far at 9.
  // Freezing and changing the skin need no opening command beforehand, and the script checks that
  // the menu is closed after freezing.
  int rc = script.Run(R"(
select box -1 1 3 -1
selected B A
select B A
contextmenu freeze
expect B FreezeBehaviour.enabled == true
expect "Context menu" ContextMenuBehaviour.isOpen == false
select A
contextmenu nextSkin
expect A RandomSpriteBehaviour.chosenIndex == 1
contextmenu open 100 100
expect "Context menu" ContextMenuBehaviour.isOpen == true
contextmenu close
select none
selected none
)");
  EXPECT_EQ(rc, Scenario::kOk) << err.str() << out.str();

  struct Bad {
    const char* line;
    const char* complaint;
  } bad[] = {{"select Nobody", "no object"},
             {"select", "expected objects"},
             {"select box 1 2 3", "corner"},
             {"contextmenu paint", "offers no paint"}};
  // Each bad line gets its own streams, so that a complaint from an earlier line cannot satisfy
  // the check.
  for (const Bad& b : bad) {
    std::ostringstream o, e;
    Scenario s(scene, o, e);
    EXPECT_EQ(s.Run(b.line), Scenario::kScriptError) << b.line;
    EXPECT_NE(e.str().find(b.complaint), std::string::npos) << e.str();
  }
  std::ostringstream o, e;
  Scenario s(scene, o, e);
  // A well-formed expectation that turns out false has a different result from a line that cannot
  // be run.
  EXPECT_EQ(s.Run("selected Far"), Scenario::kExpectFailed);
}

TEST_F(MenuScene, TheCentreOfMassMarkerFollowsTheSelection) {
  PhysicalBehaviour* light = Crate("Light", {0, 0}, 1);
  PhysicalBehaviour* heavy = Crate("Heavy", {4, 0}, 3);
  GameObject* marker = scene.CreateObject("Marker");
  marker->AddComponent<CenterOfGravity>();
  auto* dot = scene.CreateObject("Dot", marker)->AddComponent<SpriteRenderer>();
  Frames(1);
  // Nothing is selected yet, so there is no centre to mark and the dot is hidden.
  EXPECT_FALSE(dot->enabled());
  Selection().Select(std::vector<PhysicalBehaviour*>{light, heavy}, false);
  Frames(1);
  EXPECT_TRUE(dot->enabled());
  // The mean is weighted by mass: (1 * 0 + 3 * 4) / 4 = 3, where the plain midpoint would be 2.
  EXPECT_NEAR(marker->transform().position().x, 3, 1e-4);
}
