// Dialog boxes: actions before close, the entered text, the open count with nested dialogs and
// with a panel made and closed within one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "world/DialogBox.h"
#include "world/DialogBoxManager.h"
#include "world/ScreenPointer.h"

using namespace engine;
using namespace game;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Gives each test its own active scene with one dialog manager, ticked once before the test makes
// a dialog. The destructor body runs before the members are destroyed, so the open count is still
// read from a live scene, and a dialog left open fails the test that made it.
struct Dialogs : ::testing::Test {
  Scene scene{"Play"};
  DialogBoxManager* manager = nullptr;
  Dialogs() {
    scene.MakeActive();
    manager = scene.CreateObject("Dialogs")->AddComponent<DialogBoxManager>();
    scene.Tick(kFrame);
  }
  ~Dialogs() override {
    EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 0) << "a test left a dialog counted";
  }

  // Presses a button through the interface, as a finger would.
  void Press(UiButton* b) {
    // A null button ends only this helper, not the calling test, which goes on with the failure
    // recorded.
    ASSERT_NE(b, nullptr);
    auto& ui = scene.System<UiSystem>();
    // Layout comes first because the rectangle read next is its result. The center is in canvas
    // units, and the scale turns it into the screen position that Pointer takes.
    ui.canvases().front()->Layout();
    Vec2 at = b->rect().center() * ui.canvases().front()->scale();
    // Down and Up share pointer id 7 and one position, so the pair counts as a click on that
    // button.
    ui.Pointer({7, PointerPhase::Down, at, 0, true});
    ui.Pointer({7, PointerPhase::Up, at, 0, true});
  }
  static UiButton* Find(DialogBox* d, const std::string& label) {
    // The first button with the label wins. With no match the result is null, which Press reports
    // as a failure.
    for (UiButton* b : d->buttonObjects)
      if (b->label == label) return b;
    return nullptr;
  }
};

TEST_F(Dialogs, ButtonActionsRunInOrderBeforeCloseAndReadTheText) {
  std::vector<std::string> seen;
  // Declared before the call because the lambdas capture it by reference. They run only on the
  // press, after TextEntry has returned and filled it in.
  DialogBox* box = nullptr;
  box = manager->TextEntry("Name the sign", "Text",
                           {
                               DialogButton{"Cancel", true, {}},
                               DialogButton{"OK",
                                            true,
                                            {[&] { seen.push_back("first " + box->EnteredText()); },
                                             [&] {
                                               seen.push_back(std::string("second, still open: ") +
                                                              (box->started() ? "yes" : "no"));
                                             }}},
                           });
  scene.Tick(kFrame);
  ASSERT_TRUE(box->started());
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 1);
  EXPECT_TRUE(box->InputField->visible);
  EXPECT_EQ(box->InputField->placeholder, "Text");
  box->InputField->SetText("Danger");
  // The handle turns false once the dialog is destroyed. The raw pointer must not be used after
  // the next tick.
  Handle<DialogBox> h(box);
  Press(Find(box, "OK"));
  // No tick has passed since the press, so both actions ran inside it, in list order, while the
  // dialog still existed.
  EXPECT_EQ(seen, (std::vector<std::string>{"first Danger", "second, still open: yes"}));
  scene.Tick(kFrame);
  EXPECT_FALSE(h) << "the panel closes after its actions";
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 0);
}

TEST_F(Dialogs, MessageHasOneOkAndTitlesCanChangeBeforeAndAfterStart) {
  DialogBox* box = manager->Notification("Saved");
  box->Title = "Saved <b>Car</b>";  // same frame: the panel has not built yet
  scene.Tick(kFrame);
  ASSERT_EQ(box->buttonObjects.size(), 1u);
  EXPECT_EQ(box->buttonObjects[0]->label, "OK");
  EXPECT_FALSE(box->InputField->visible);
  EXPECT_EQ(box->EnteredText(), "");
  EXPECT_EQ(box->TextMesh->text, "Saved <b>Car</b>");
  // After the start the new title reaches the text object at once, with no tick between.
  box->SetTitle("Saved again");
  EXPECT_EQ(box->TextMesh->text, "Saved again");
  Press(box->buttonObjects[0]);
  scene.Tick(kFrame);
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 0);
}

TEST_F(Dialogs, NestedDialogsBlockUntilBothClose) {
  DialogBox* inner = nullptr;
  // "More" carries false as its second field, so pressing it runs its action and leaves the outer
  // dialog open. "Yes" and "No" give just a label and close their dialogs by default.
  DialogBox* outer = manager->Dialog(
      "Delete?",
      {DialogButton{"More", false, {[&] { inner = manager->Dialog("Sure?", {DialogButton{"Yes"}}); }}},
       DialogButton{"No"}});
  scene.Tick(kFrame);
  Press(Find(outer, "More"));
  // The action made the inner dialog during the press. This tick starts it, and then the count is
  // 2.
  scene.Tick(kFrame);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 2);
  EXPECT_TRUE(WorldInputBlocked(scene));
  Press(Find(inner, "Yes"));
  scene.Tick(kFrame);
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 1);
  // One dialog closed takes the count from 2 to 1, and the world stays blocked until it reaches 0.
  EXPECT_TRUE(WorldInputBlocked(scene));
  Press(Find(outer, "No"));
  scene.Tick(kFrame);
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 0);
  EXPECT_FALSE(WorldInputBlocked(scene));
}

TEST_F(Dialogs, APanelMadeAndClosedInOneFrameLeavesTheCountAlone) {
  DialogBox* box = manager->Notification("gone at once");
  // Closed before its first tick, the panel never added itself to the count, so closing must not
  // subtract either, or the result would be -1.
  box->Close();
  scene.Tick(kFrame);
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 0);

  // One still open when its scene ends is taken off the count with it.
  {
    Scene other("Other");
    other.MakeActive();
    auto* m = other.CreateObject("Dialogs")->AddComponent<DialogBoxManager>();
    m->Notification("left open");
    other.Tick(kFrame);
    EXPECT_EQ(DialogBox::OpenDialogboxCount(other), 1);
    EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 0) << "each scene counts its own";
  }
  EXPECT_EQ(DialogBox::OpenDialogboxCount(scene), 0);
  // The inner scene had made itself the active one, so the fixture's scene takes that place back
  // before teardown.
  scene.MakeActive();
}

}  // namespace
