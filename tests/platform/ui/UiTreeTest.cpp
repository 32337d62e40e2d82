/*
 * Exercises the widget tree without a window or GL: layout, scaling, hit testing, pointer events,
 * listeners and each kind of widget. The fixture holds one canvas, and its helpers lay the tree
 * out before each event and then send it, so tests can add or move widgets freely in between.
 * Expected rectangles and values are exact, worked out from the sizes given. Where order matters,
 * listeners write into a list that is compared whole, so a missing, extra or misplaced event
 * fails. Widgets belong to the canvas, and the pointers the tests keep are good until a Destroy
 * has taken effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

using namespace engine;

namespace {

class UiTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Scale 1, so pointer positions and rectangles share the same units; tests that need scaling
    // set another mode.
    canvas.scaleMode = UiScaleMode::ConstantPixelSize;
    canvas.SetScreenSize({1280, 720});
  }
  void Send(PointerPhase phase, Vec2 p, int id = 0, bool touch = false) {
    // Hit testing uses the rectangles of the last layout, so widgets added or moved since then
    // would be missed without this.
    canvas.Layout();
    canvas.Pointer({id, phase, p, 0, touch});
  }
  void Tap(Vec2 p, int id = 0) {
    // The mouse goes there first, so the widget is hovered before it is pressed.
    Send(PointerPhase::Move, p, id);
    Send(PointerPhase::Down, p, id);
    Send(PointerPhase::Up, p, id);
  }
  void DragPath(Vec2 from, Vec2 to, int steps = 5) {
    Send(PointerPhase::Move, from);
    Send(PointerPhase::Down, from);
    // The last step lands exactly on the end point, so the release adds no movement of its own.
    for (int i = 1; i <= steps; ++i) Send(PointerPhase::Move, Vec2::Lerp(from, to, float(i) / float(steps)));
    Send(PointerPhase::Up, to);
  }
  // Records every pointer event an element hears, by kind and element name.
  void Record(UiElement* e, bool drags = false) {
    // Builds one listener per event kind. The element's name is read when the event fires, not
    // here, and the element has to outlive the listener's calls.
    auto log = [this, e](const char* what) {
      return
          [this, e, what](const UiPointerEventData&) { events.push_back(std::string(what) + ":" + e->name); };
    };
    e->onPointerEnter.AddListener(log("enter"));
    e->onPointerExit.AddListener(log("exit"));
    e->onPointerDown.AddListener(log("down"));
    e->onPointerUp.AddListener(log("up"));
    e->onPointerClick.AddListener(log("click"));
    // Asked for only where wanted, because drag listeners change behaviour: a drag begun on a
    // plain button goes to the panel behind it that has them.
    if (!drags) return;
    e->onBeginDrag.AddListener(log("begin"));
    e->onDrag.AddListener(log("drag"));
    e->onEndDrag.AddListener(log("end"));
  }
  UiCanvas canvas;
  std::vector<std::string> events;
};

TEST_F(UiTreeTest, RectTransformAnchorsPivotAndStretch) {
  auto* parent = canvas.Add<UiElement>();
  parent->SetRect({100, 50}, {400, 200});
  struct Case {
    Vec2 aMin, aMax, pivot, pos, size;
    UiRect want;
  };
  // An anchor is a fraction of the parent, position moves the pivot from there, and size is added
  // to the span between the anchors. Second case: the right anchor is x 500, minus 10 is 490, and
  // with the pivot at the right edge the left one is 440. Stretched case: 400 wide minus 16 gives
  // 384.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},                   // top left
      {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 30}, {440, 60, 50, 30}},                  // top right corner
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 40}, {270, 130, 60, 40}},  // centred
      {{0, 0}, {1, 1}, {0, 0}, {8, 8}, {-16, -16}, {108, 58, 384, 184}},  // stretch with margins
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44}, {100, 206, 400, 44}},  // bottom bar
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {-5, -5}, {100, 50, 0, 0}},        // negative size clamps
  };
  for (const Case& c : cases) {
    auto* e = parent->Add<UiElement>();
    e->anchorMin = c.aMin;
    e->anchorMax = c.aMax;
    e->pivot = c.pivot;
    e->position = c.pos;
    e->size = c.size;
    canvas.Layout();
    EXPECT_EQ(e->rect(), c.want) << c.want.x << "," << c.want.y << " got " << e->rect().x << ","
                                 << e->rect().y << " " << e->rect().w << "x" << e->rect().h;
    e->Destroy();
  }
  // The margins run left, top, right, bottom: 400 - 10 - 30 leaves 360 wide, 200 - 20 - 40 leaves
  // 140 high.
  parent->Add<UiElement>()->Stretch(10, 20, 30, 40);
  canvas.Layout();
  EXPECT_EQ(parent->children().back()->rect(), (UiRect{110, 70, 360, 140}));
}

TEST_F(UiTreeTest, CanvasScalesForPhoneAndDesktop) {
  canvas.referenceResolution = {1280, 720};
  struct Case {
    UiScaleMode mode;
    Vec2 screen;
    float match, dpi, want;
  };
  // When scaling with the screen, match 0 takes the width's ratio and 1 the height's; between them
  // the logarithms are mixed. For 2560 x 360 the ratios 2 and 0.5 give 1, where a plain average
  // would give 1.25. Physical size divides the dpi by 96.
  const Case cases[] = {
      {UiScaleMode::ScaleWithScreenSize, {1280, 720}, 0.5f, 96, 1},
      {UiScaleMode::ScaleWithScreenSize, {2560, 1440}, 0.5f, 96, 2},
      {UiScaleMode::ScaleWithScreenSize, {2560, 720}, 0, 96, 2},      // follows width
      {UiScaleMode::ScaleWithScreenSize, {2560, 720}, 1, 96, 1},      // follows height
      {UiScaleMode::ScaleWithScreenSize, {2560, 360}, 0.5f, 96, 1},   // log blend: x2 and x0.5 cancel
      {UiScaleMode::ScaleWithScreenSize, {2400, 1080}, 1, 96, 1.5f},  // a tall phone held sideways
      {UiScaleMode::ConstantPhysicalSize, {1280, 720}, 0, 192, 2},
      {UiScaleMode::ConstantPixelSize, {640, 360}, 0, 96, 1},
  };
  for (const Case& c : cases) {
    canvas.scaleMode = c.mode;
    canvas.SetScreenSize(c.screen);
    canvas.matchWidthOrHeight = c.match;
    canvas.screenDpi = c.dpi;
    EXPECT_NEAR(canvas.scale(), c.want, 1e-4) << c.screen.x << "x" << c.screen.y;
  }
  // A button at the reference layout is hit at the scaled spot.
  canvas.scaleMode = UiScaleMode::ScaleWithScreenSize;
  canvas.SetScreenSize({2560, 1440});
  canvas.matchWidthOrHeight = 0.5f;
  auto* b = canvas.Add<UiButton>("OK");
  b->SetAnchored({1, 1}, {-20, -20}, {120, 60});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // Anchored to the bottom right corner, the button spans 1140 to 1260 and 640 to 700, so its
  // centre is (1200, 670) in canvas units and twice that on screen.
  Tap({(1280 - 80) * 2.0f, (720 - 50) * 2.0f});
  EXPECT_EQ(clicks, 1);
  // Rectangles stay in canvas units whatever the scale.
  EXPECT_EQ(b->rect(), (UiRect{1140, 640, 120, 60}));
}

TEST_F(UiTreeTest, LayoutGroupsPlaceChildren) {
  auto* column = canvas.Add<UiElement>();
  column->SetRect({0, 0}, {300, 0});
  auto& v = column->SetLayout<UiVerticalLayout>();
  v.Padding(10);
  v.spacing = 5;
  // The column's height is given as 0 and comes from its children.
  v.fitContent = true;
  std::vector<UiElement*> rows;
  for (float h : {40.0f, 60.0f, 20.0f}) {
    rows.push_back(column->Add<UiElement>());
    rows.back()->size = {50, h};
  }
  rows[1]->visible = false;  // hidden children take no room
  canvas.Layout();
  EXPECT_EQ(rows[0]->rect(), (UiRect{10, 10, 280, 40}));
  // The hidden row takes neither its height nor a gap: 10 + 40 + 5 = 55. The column then ends at
  // 55 + 20 + 10 = 85. Widths of 50 are stretched to 300 less the padding.
  EXPECT_EQ(rows[2]->rect(), (UiRect{10, 55, 280, 20}));
  EXPECT_EQ(column->rect().h, 85);

  auto* row = canvas.Add<UiElement>();
  row->SetRect({0, 100}, {320, 50});
  auto& h = row->SetLayout<UiHorizontalLayout>();
  h.spacing = 10;
  h.expandChildren = true;
  for (int i = 0; i < 3; ++i) row->Add<UiElement>();
  canvas.Layout();
  // 320 less two gaps of 10 leaves 100 for each of three, so the third starts at 220.
  EXPECT_EQ(row->children()[2]->rect(), (UiRect{220, 100, 100, 50}));

  auto* grid = canvas.Add<UiElement>();
  grid->SetRect({0, 200}, {350, 0});
  auto& g = grid->SetLayout<UiGridLayout>();
  g.cellSize = {100, 80};
  g.spacing = 10;
  g.fitContent = true;
  for (int i = 0; i < 7; ++i) grid->Add<UiElement>();
  canvas.Layout();
  // Three cells and two gaps need 320 of the 350; a fourth would need 430.
  EXPECT_EQ(g.ColumnsFor(350), 3);
  // The fifth child is second in the second row: x 100 + 10, y 200 + 80 + 10. Seven children make
  // three rows.
  EXPECT_EQ(grid->children()[4]->rect(), (UiRect{110, 290, 100, 80}));
  EXPECT_EQ(grid->rect().h, 3 * 80 + 2 * 10);
}

TEST_F(UiTreeTest, PointerEventsReachTheRightWidget) {
  auto* panel = canvas.Add<UiPanel>();
  panel->name = "panel";
  panel->SetRect({100, 100}, {400, 300});
  auto* a = panel->Add<UiButton>("A");
  a->name = "a";
  a->SetRect({20, 20}, {100, 50});
  auto* b = panel->Add<UiButton>("B");
  b->name = "b";
  b->SetRect({80, 20}, {100, 50});  // overlaps a; drawn later, so on top
  // The panel alone listens for drags, which decides who gets them below.
  Record(panel, true);
  Record(a);
  Record(b);

  Send(PointerPhase::Move, {50, 50});  // outside everything
  EXPECT_TRUE(events.empty());
  Send(PointerPhase::Move, {130, 140});
  // Enter goes from the outermost element inwards, and the parent counts as entered along with its
  // child.
  EXPECT_EQ(events, (std::vector<std::string>{"enter:panel", "enter:a"}));
  EXPECT_TRUE(a->hovered());
  events.clear();
  Send(PointerPhase::Move, {200, 140});  // the overlap: b is on top
  // The panel is not left and entered again, since both buttons are inside it.
  EXPECT_EQ(events, (std::vector<std::string>{"exit:a", "enter:b"}));
  events.clear();
  Send(PointerPhase::Down, {200, 140});
  EXPECT_TRUE(b->pressed());
  Send(PointerPhase::Up, {200, 140});
  EXPECT_EQ(events, (std::vector<std::string>{"down:b", "up:b", "click:b"}));
  events.clear();

  // Moved away far enough to drag the panel under it: the button lets go without a click.
  Send(PointerPhase::Down, {200, 140});
  Send(PointerPhase::Move, {450, 350});
  Send(PointerPhase::Up, {450, 350});
  // The button is let go before the panel's drag begins, and the panel gets no down, up or click,
  // because the press was never its own.
  EXPECT_EQ(events,
            (std::vector<std::string>{"down:b", "exit:b", "up:b", "begin:panel", "drag:panel", "end:panel"}));
  events.clear();

  // Released elsewhere with nothing to drag: up, no click.
  auto* c = canvas.Add<UiButton>("C");
  c->name = "c";
  c->SetRect({600, 100}, {100, 50});
  Record(c);
  Send(PointerPhase::Move, {650, 120});
  Send(PointerPhase::Down, {650, 120});
  Send(PointerPhase::Move, {900, 600});
  Send(PointerPhase::Up, {900, 600});
  // The pointer was still over the panel from the drag before, hence the first exit.
  EXPECT_EQ(events, (std::vector<std::string>{"exit:panel", "enter:c", "down:c", "exit:c", "up:c"}));
  events.clear();

  // A drag on the panel (which listens for drags) past the threshold.
  Send(PointerPhase::Down, {450, 350});
  Send(PointerPhase::Move, {452, 351});  // under the threshold: no drag yet
  Send(PointerPhase::Move, {470, 360});
  Send(PointerPhase::Up, {470, 360});
  // Here the panel is both the pressed element and the dragged one, released over itself, so the
  // click still comes, between up and the end of the drag.
  EXPECT_EQ(events, (std::vector<std::string>{"enter:panel", "down:panel", "begin:panel", "drag:panel",
                                              "up:panel", "click:panel", "end:panel"}));
  events.clear();

  // A finger: enter on touch, exit on lift; a second finger is tracked on its own.
  Send(PointerPhase::Move, {50, 50});
  // Drops the panel's exit caused by moving the mouse away.
  events.clear();
  Send(PointerPhase::Down, {130, 140}, 7, true);
  Send(PointerPhase::Down, {200, 140}, 8, true);
  Send(PointerPhase::Up, {130, 140}, 7, true);
  Send(PointerPhase::Up, {200, 140}, 8, true);
  // Each finger has its own enter and exit, so the panel hears both twice. The first finger's lift
  // ends only its own hover; the second still holds b.
  EXPECT_EQ(events, (std::vector<std::string>{"enter:panel", "enter:a", "down:a", "enter:panel", "enter:b",
                                              "down:b", "up:a", "click:a", "exit:a", "exit:panel", "up:b",
                                              "click:b", "exit:b", "exit:panel"}));
  EXPECT_FALSE(a->hovered());
  EXPECT_FALSE(panel->hovered());
}

TEST_F(UiTreeTest, RaycastReportsTopmostTargetWithLayerAndTag) {
  auto* back = canvas.Add<UiPanel>();
  back->SetRect({0, 0}, {500, 500});
  back->tag = "Background";
  back->layer = 5;
  auto* front = canvas.Add<UiPanel>();
  front->SetRect({100, 100}, {100, 100});
  front->tag = "Menu";
  front->layer = 7;
  auto* label = front->Add<UiText>("not a target");
  label->SetRect({100, 100}, {100, 100});
  auto* hidden = canvas.Add<UiPanel>();
  hidden->SetRect({0, 0}, {500, 500});
  // It was added after the back panel and covers the same area, so it would win at (50, 50) if
  // hidden elements could be hit.
  hidden->visible = false;
  auto* scroll = canvas.Add<UiScrollView>();
  scroll->SetRect({600, 0}, {200, 200});
  auto* inside = scroll->content().Add<UiPanel>();
  inside->SetRect({0, 150}, {200, 200});  // half outside the view
  inside->tag = "Row";
  canvas.Layout();

  struct Case {
    Vec2 at;
    UiElement* want;
    const char* tag;
    int layer;
  };
  // Elements are placed inside their parent, so the row panel spans y 150 to 350 on the canvas but
  // shows only to 200, where the view ends. That is why y 180 hits it and y 260 hits nothing. A
  // miss reports an empty tag and layer 0; the scroll view, whose layer is not set here, reports
  // 5.
  const Case cases[] = {
      {{150, 150}, front, "Menu", 7}, {{50, 50}, back, "Background", 5},
      {{700, 180}, inside, "Row", 5}, {{700, 260}, nullptr, "", 0},  // clipped away by the scroll view
      {{700, 50}, scroll, "", 5},     {{900, 600}, nullptr, "", 0}};
  for (const Case& c : cases) {
    UiRaycastHit hit = canvas.Raycast(c.at);
    EXPECT_EQ(hit.element, c.want) << c.at.x << "," << c.at.y;
    EXPECT_EQ(hit.tag, c.tag);
    EXPECT_EQ(hit.layer, c.layer);
  }

  // Across canvases the higher sort order wins, whatever the order they were made in.
  Scene scene;
  UiSystem ui(scene);
  ui.SetScreenSize({1280, 720});
  // Made first but sorted higher, so creation order alone would give the wrong winner.
  UiCanvas& top = ui.AddCanvas("Dialogs", 10);
  UiCanvas& bottom = ui.AddCanvas("Hud", 0);
  for (UiCanvas* c : {&top, &bottom}) {
    c->scaleMode = UiScaleMode::ConstantPixelSize;
    c->Add<UiPanel>()->SetRect({0, 0}, {300, 300});
    c->root().children().back()->tag = c->name;
  }
  ui.Update(0);
  EXPECT_EQ(ui.Raycast({10, 10}).tag, "Dialogs");
  // Hiding the root takes effect on the next raycast, with no update in between.
  top.root().visible = false;
  EXPECT_EQ(ui.Raycast({10, 10}).tag, "Hud");
  EXPECT_FALSE(ui.IsPointerOverInterface({600, 600}));
}

TEST_F(UiTreeTest, ButtonListenersChangedDuringAClickAreSafe) {
  auto* b = canvas.Add<UiButton>("Go");
  b->SetRect({0, 0}, {100, 50});
  std::vector<std::string> calls;
  // Declared ahead because the first listener captures them by reference; second gets its value
  // below, before any click.
  UiListenerId second = 0, late = 0;
  UiListenerId first = b->onClick.AddListener([&] {
    calls.push_back("first");
    EXPECT_TRUE(b->onClick.RemoveListener(first));   // itself
    EXPECT_TRUE(b->onClick.RemoveListener(second));  // one not yet called
    // A listener added during a call waits for the next one, so "late" is absent after the first
    // tap.
    late = b->onClick.AddListener([&] { calls.push_back("late"); });
  });
  second = b->onClick.AddListener([&] { calls.push_back("second"); });
  b->onClick.AddListener([&] { calls.push_back("third"); });
  Tap({50, 25});
  // The second listener was removed before its turn and is not called, while the third is not
  // skipped by the removals.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  Tap({50, 25});
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
  // An id already removed gives false instead of an error.
  EXPECT_FALSE(b->onClick.RemoveListener(first));
  EXPECT_TRUE(b->onClick.RemoveListener(late));

  // A click that closes its own dialog (destroys the button's panel) is safe too.
  auto* dialog = canvas.Add<UiPanel>();
  dialog->SetRect({200, 0}, {300, 200});
  auto* close = dialog->Add<UiButton>("Close");
  close->SetRect({10, 10}, {100, 50});  // inside the dialog: at 210, 10 on the canvas
  close->onClick.AddListener([&] { dialog->Destroy(); });
  // Still has to run although the listener before it destroyed the button, so the list of
  // listeners must last until the whole call is over.
  close->onClick.AddListener([&] { calls.push_back("after close"); });
  Tap({250, 30});
  EXPECT_EQ(calls.back(), "after close");
  canvas.Layout();
  // Only the first button is left under the root once Layout has run.
  EXPECT_EQ(canvas.root().children().size(), 1u);
  EXPECT_EQ(canvas.Raycast({250, 30}).element, nullptr);
  Send(PointerPhase::Move, {260, 35});  // the pointer that pressed it moves on without trouble
}

TEST_F(UiTreeTest, DisabledButtonsBlockButDoNotClickAndHitTargetsGrowToAFingertip) {
  auto* b = canvas.Add<UiButton>("x");
  b->SetRect({100, 100}, {20, 20});  // a tiny icon button
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // The centre is (110, 110) and half of 44 is 22, so the target reaches back to 88: a tap at 90
  // counts, one at 85 does not.
  Tap({90, 90});  // outside the drawn rect, inside 44 x 44 about its centre
  EXPECT_EQ(clicks, 1);
  Tap({85, 85});
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  Tap({110, 110});
  EXPECT_EQ(clicks, 1);
  // A disabled button still takes the hit, so a tap on it does not fall through to whatever lies
  // behind.
  EXPECT_EQ(canvas.Raycast({110, 110}).element, b);  // still the interface under the finger
  b->interactable = true;
  // The button's own flag is true again by now, so it is the ancestor's that stops the click.
  canvas.root().interactable = false;  // a whole tree switched off
  Tap({110, 110});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTreeTest, SliderFollowsADrag) {
  auto* s = canvas.Add<UiSlider>();
  s->SetRect({100, 100}, {222, 30});  // track from 111 to 311
  s->minValue = 10;
  s->maxValue = 20;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Send(PointerPhase::Down, {161, 115});  // a press jumps there
  // 161 is 50 along a track of 200, a quarter of the way from 10 to 20.
  EXPECT_FLOAT_EQ(s->value(), 12.5f);
  Send(PointerPhase::Move, {211, 118});
  Send(PointerPhase::Move, {261, 140});  // off the slider vertically: still dragging
  EXPECT_FLOAT_EQ(s->value(), 17.5f);
  Send(PointerPhase::Move, {900, 118});
  // Far past the track's end, the value stops at the maximum.
  EXPECT_FLOAT_EQ(s->value(), 20);
  Send(PointerPhase::Up, {900, 118});
  // One report per change, and none for the release, which changes nothing.
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20}));

  s->wholeNumbers = true;
  seen.clear();
  // The four steps give 10.24, 10.48, 10.71 and 10.95. Repeats of the same rounded value are not
  // reported, so 10 and 11 each appear once.
  DragPath({111, 115}, {130, 115}, 4);  // 10 to 10.95: rounds to 10 then 11
  EXPECT_EQ(s->value(), 11);
  EXPECT_EQ(seen, (std::vector<float>{10, 11}));
  s->SetValue(NAN);
  // Not a number falls back to the minimum; clamping by comparison alone could let it through.
  EXPECT_EQ(s->value(), 10);
  s->SetValue(15, false);
  // The silent set to 15 adds nothing, so the last entry is still the 10 from the call before.
  EXPECT_EQ(seen.back(), 10);
}

TEST_F(UiTreeTest, ScrollViewClampsDragAndWheel) {
  auto* view = canvas.Add<UiScrollView>();
  view->SetRect({0, 0}, {300, 200});
  // Without a glide after the release, the offset after a drag is exact.
  view->inertia = false;
  auto& list = view->content().SetLayout<UiVerticalLayout>();
  list.spacing = 0;
  list.fitContent = true;
  int clicked = -1;
  for (int i = 0; i < 10; ++i) {
    auto* row = view->content().Add<UiButton>("Row " + std::to_string(i));
    row->size = {0, 50};
    row->onClick.AddListener([&clicked, i] { clicked = i; });
  }
  canvas.Layout();
  // Ten rows of 50 make 500, and 200 of them show.
  EXPECT_EQ(view->maxOffset(), (Vec2{0, 300}));

  DragPath({150, 150}, {150, 50});  // up by 100 shows rows further down
  EXPECT_EQ(view->scrollOffset(), (Vec2{0, 100}));
  EXPECT_EQ(clicked, -1);  // a drag over a row does not click it
  // 25 down the view plus the offset of 100 is 125 in the content, which is row 2 (100 to 150).
  Tap({150, 25});
  EXPECT_EQ(clicked, 2);

  // Two drags of 190 from offset 100 would reach 480, past the limit of 300.
  DragPath({150, 190}, {150, 0}, 3);
  DragPath({150, 190}, {150, 0}, 3);
  EXPECT_EQ(view->scrollOffset().y, 300);  // clamped at the end
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  canvas.Layout();
  canvas.Wheel({150, 100}, {0, 2});  // two notches up
  // A notch is 40 units, so two take 300 back to 220.
  EXPECT_EQ(view->scrollOffset().y, 220);
  canvas.Wheel({150, 100}, {0, 50});
  EXPECT_EQ(view->scrollOffset().y, 0);
  canvas.Wheel({150, 100}, {0, -1});
  EXPECT_EQ(view->scrollOffset().y, 40);

  // Rows removed: the offset falls back inside the shorter content.
  view->SetScrollOffset({0, 300});
  // Indexing straight through relies on Destroy leaving the list of children as it is until the
  // next layout.
  for (int i = 0; i < 7; ++i) view->content().children()[size_t(i)]->Destroy();
  canvas.Layout();
  canvas.Layout();
  // Three rows of 50 are shorter than the view of 200, so nothing is left to scroll.
  EXPECT_EQ(view->scrollOffset().y, 0);
  EXPECT_EQ(view->maxOffset().y, 0);
}

TEST_F(UiTreeTest, ScrollViewGlidesAfterAFlickAndStopsAtTheEdge) {
  auto* view = canvas.Add<UiScrollView>();
  view->SetRect({0, 0}, {300, 200});
  view->content().size = {0, 2000};
  canvas.Layout();
  Send(PointerPhase::Down, {150, 190});
  for (int i = 1; i <= 4; ++i) {
    // 40 units up each frame. The update in between gives the view a time step to turn movement
    // into speed.
    Send(PointerPhase::Move, {150, 190 - 40.0f * float(i)});
    canvas.Update(1 / 60.0f);
  }
  Send(PointerPhase::Up, {150, 30});
  float released = view->scrollOffset().y;
  EXPECT_GT(view->velocity().y, 0);
  for (int i = 0; i < 30; ++i) canvas.Update(1 / 60.0f);
  // Half a second of gliding has to add more than 50.
  EXPECT_GT(view->scrollOffset().y, released + 50);
  for (int i = 0; i < 600; ++i) canvas.Update(1 / 60.0f);
  // 2000 of content less the 200 in view. Ten more seconds are enough for the glide to end, and
  // its speed has to be exactly zero, not just small.
  EXPECT_LE(view->scrollOffset().y, 1800);
  EXPECT_EQ(view->velocity().y, 0);
}

TEST_F(UiTreeTest, TogglesAndRadioGroups) {
  UiToggleGroup group;
  std::vector<UiToggle*> t;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    t.push_back(canvas.Add<UiToggle>("Option"));
    t[size_t(i)]->SetRect({0, 60.0f * float(i)}, {200, 44});
    t[size_t(i)]->SetGroup(&group);
    t[size_t(i)]->onValueChanged.AddListener(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
  }
  Tap({20, 20});
  // The toggles start at y 0, 60 and 120, so 140 lies in the third.
  Tap({20, 140});
  // The toggle that was on reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_EQ(group.ActiveToggle(), t[2]);
  Tap({20, 140});  // a radio does not switch itself off
  EXPECT_TRUE(t[2]->isOn());
  group.allowSwitchOff = true;
  Tap({20, 140});
  // With switching off allowed, the same tap leaves the group with none on.
  EXPECT_EQ(group.ActiveToggle(), nullptr);
  t[0]->Destroy();
  canvas.Layout();
  // A destroyed toggle leaves its group, so the group keeps no pointer to it.
  EXPECT_EQ(group.toggles().size(), 2u);
}

TEST_F(UiTreeTest, InputFieldTypingLimitsAndSubmit) {
  auto* f = canvas.Add<UiInputField>();
  f->SetRect({0, 0}, {300, 44});
  // Counted in characters, not bytes: the text kept below has five characters in six bytes.
  f->characterLimit = 5;
  std::vector<std::string> changed, submitted, ended;
  f->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  f->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  canvas.TextInput("ignored");  // not focused yet
  Tap({10, 10});
  EXPECT_EQ(canvas.focused(), f);
  canvas.TextInput("h\xc3\xa9l\nlo world");  // newline dropped, cut at five characters
  EXPECT_EQ(f->text(), "h\xc3\xa9llo");
  // The field is full, so this changes nothing and sends no report.
  canvas.TextInput("!");
  canvas.Key(UiKey::Backspace);
  canvas.Key(UiKey::Home);
  // Puts the caret after the "h", so that Delete takes the character following it.
  canvas.Key(UiKey::Right);
  canvas.Key(UiKey::Delete);  // removes the two-byte character whole
  EXPECT_EQ(f->text(), "hll");
  canvas.Key(UiKey::Enter);
  // Enter both submits and ends the edit, then gives up focus.
  EXPECT_EQ(submitted, (std::vector<std::string>{"hll"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"hll"}));
  EXPECT_EQ(canvas.focused(), nullptr);
  // Three reports: the typed text, the Backspace and the Delete. Moving the caret reports nothing.
  EXPECT_EQ(changed, (std::vector<std::string>{"h\xc3\xa9llo", "h\xc3\xa9ll", "hll"}));

  f->contentType = UiContentType::Decimal;
  // 0 means no limit: the text below is six characters long, one more than the old limit.
  f->characterLimit = 0;
  f->SetText("-1a2.5.3x");
  // Text set by code is filtered as well: the letters and the second point are dropped, the
  // leading minus stays.
  EXPECT_EQ(f->text(), "-12.53");
  Tap({10, 10});
  Tap({600, 600});  // a tap elsewhere ends the edit
  EXPECT_EQ(ended.back(), "-12.53");
}

TEST_F(UiTreeTest, InputFieldSelectAllThenTypeReplacesOrEraseRemoves) {
  auto* f = canvas.Add<UiInputField>();
  f->SetRect({0, 0}, {300, 44});
  f->characterLimit = 6;
  std::vector<std::string> changed;
  f->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  Tap({10, 10});
  canvas.TextInput("crates");
  canvas.Key(UiKey::SelectAll);
  EXPECT_EQ(f->selectedText(), "crates");
  // All six characters are used up, so this fits only if the selected ones are taken out before
  // the limit is checked.
  canvas.TextInput("ball");  // replaces the selection; the limit counts what is left
  EXPECT_EQ(f->text(), "ball");
  EXPECT_TRUE(f->selectedText().empty());
  EXPECT_EQ(f->caret(), 4u);

  // An erasing key removes the selection; an arrow only drops it and leaves the caret at that end,
  // 0 for left and 4 for right.
  struct Case {
    UiKey key;
    const char* text;  // after the key, with everything selected first
    size_t caret;
  } cases[] = {
      {UiKey::Backspace, "", 0}, {UiKey::Delete, "", 0}, {UiKey::Left, "ball", 0}, {UiKey::Right, "ball", 4}};
  for (const Case& c : cases) {
    // Set afresh each time, because the erasing keys leave the field empty.
    f->SetText("ball");
    canvas.Key(UiKey::SelectAll);
    canvas.Key(c.key);
    EXPECT_EQ(f->text(), c.text) << static_cast<int>(c.key);
    EXPECT_EQ(f->caret(), c.caret) << static_cast<int>(c.key);
    EXPECT_TRUE(f->selectedText().empty()) << static_cast<int>(c.key);
  }
  // A character the field refuses leaves the selection and the text alone.
  f->contentType = UiContentType::Integer;
  f->SetText("42");
  canvas.Key(UiKey::SelectAll);
  // Cleared after SetText, so that only a report caused by the refused character could show up.
  changed.clear();
  canvas.TextInput("x");
  EXPECT_EQ(f->text(), "42");
  EXPECT_EQ(f->selectedText(), "42");
  EXPECT_TRUE(changed.empty());
}

// Keeps the texts drawn.
class TextPainter : public UiPainter {
 public:
  std::vector<std::string> texts;
  // The painter's other calls do nothing; only the texts matter to the test.
  void FillRect(const UiRect&, Color, float) override {}
  void StrokeRect(const UiRect&, Color, float, float) override {}
  void FillCircle(Vec2, float, Color) override {}
  void Line(Vec2, Vec2, Color, float) override {}
  void Image(const UiTexture&, const UiRect&, Color, float) override {}
  // Copies the characters, as a view might not outlast the call.
  void Text(Vec2, std::string_view t, const TextStyle&, Color) override { texts.emplace_back(t); }
  void PushClip(const UiRect&) override {}
  void PopClip() override {}
};

TEST_F(UiTreeTest, ScrollListPaintsOnlyWhatShows) {
  auto* view = canvas.Add<UiScrollView>();
  view->SetRect({0, 0}, {300, 100});
  auto& list = view->content().SetLayout<UiVerticalLayout>();
  list.spacing = 0;
  list.fitContent = true;
  // Fifty rows of 50 make 2500 of content, so 100 of view can scroll to 2400.
  for (int i = 0; i < 50; ++i) view->content().Add<UiButton>("Row " + std::to_string(i))->size = {0, 50};
  // A group of zero size whose child still sits in view must not be skipped with it.
  auto* loose = view->content().Add<UiElement>();
  loose->size = {0, 0};
  // The group sits at y 2500, below the last row, so its child covers 2470 to 2500, within the
  // last 100 shown.
  loose->Add<UiText>("badge")->SetRect({0, -30}, {100, 30});  // above its empty parent, in view
  canvas.Layout();
  view->SetScrollOffset({0, 2420});
  canvas.Layout();
  // The 2420 asked for is past the end and is pulled back to 2400.
  EXPECT_EQ(view->scrollOffset().y, 2400);
  TextPainter p;
  canvas.Paint(p);
  // Rows 48 and 49 fill 2400 to 2500 exactly; row 47 ends where the view begins and must not be
  // painted.
  EXPECT_EQ(p.texts, (std::vector<std::string>{"Row 48", "Row 49", "badge"}));
}

}  // namespace
