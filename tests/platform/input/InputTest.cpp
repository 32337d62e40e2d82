// Scripted input through the per-frame update: touch phases and deltas, the mouse standing in
// for touch 0, buttons, wheel, keys and pinch.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {
// Every test works the same way: send events, run one frame, then read the state. Events do not
// show in the queries until Frame has run.
struct InputFixture : ::testing::Test {
  Scene scene{"Input"};
  // Members are initialised in the order they are declared, so scene has to stand above this
  // reference into it.
  Input& in = scene.System<Input>();
  void SetUp() override { in.UseScript(); }
  void Frame() { scene.RunFrames(1); }
};
}  // namespace

TEST_F(InputFixture, TouchPhasesAndDeltasFollowTheFinger) {
  struct Step {
    std::function<void(Input&)> act;
    int count;
    TouchPhase phase;
    Vec2 position, delta;
  };
  // Both moves in the third step fall into one frame and give a single Moved touch, whose delta
  // runs from the last frame's position: (15, 25) less (10, 20) is (5, 5). The lift also carries
  // its own movement, (1, 0).
  const Step steps[] = {
      {[](Input& i) { i.FingerDown(77, {10, 20}); }, 1, TouchPhase::Began, {10, 20}, {0, 0}},
      {[](Input&) {}, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
      {[](Input& i) { i.FingerMove(77, {13, 16}); i.FingerMove(77, {15, 25}); }, 1, TouchPhase::Moved, {15, 25}, {5, 5}},
      {[](Input& i) { i.FingerUp(77, {16, 25}); }, 1, TouchPhase::Ended, {16, 25}, {1, 0}},
  };
  for (size_t s = 0; s < std::size(steps); ++s) {
    steps[s].act(in);
    Frame();
    ASSERT_EQ(in.touchCount(), steps[s].count) << "step " << s;
    const Touch& t = in.GetTouch(0);
    EXPECT_EQ(t.fingerId, 0) << "device ids become small numbers";
    EXPECT_EQ(t.phase, steps[s].phase) << "step " << s;
    EXPECT_EQ(t.position, steps[s].position) << "step " << s;
    EXPECT_EQ(t.deltaPosition, steps[s].delta) << "step " << s;
  }
  // An ended touch is shown for one frame and is gone in the next, without a further event.
  Frame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputFixture, ATouchBeginsWhereThePressWasThoughTheFingerMovedOnBeforeTheFrame) {
  in.FingerDown(5, {10, 20});
  in.FingerMove(5, {40, 20});  // a quick grab and pull, all between two frames
  Frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{10, 20}));
  Frame();  // the move follows
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{40, 20}));
  // The delta is measured from the press at x 10 to 40, so none of the early pull is lost.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{30, 0}));
}

TEST_F(InputFixture, QuickTapAndCancelStillShowEveryPhase) {
  in.FingerDown(1, {5, 5});
  in.FingerUp(1, {5, 5});  // down and up between two frames
  Frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  // No new event is sent here: the lift was held back from the first frame, so that Began and
  // Ended each get a frame of their own.
  Frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);

  in.FingerDown(2, {1, 1});
  in.FingerDown(3, {2, 2});
  Frame();
  ASSERT_EQ(in.touchCount(), 2);
  // Device ids 2 and 3 take the numbers 0 and 1, as the tap gave its 0 back when it ended.
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  in.FingerCancel(2);
  Frame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
  // The cancelled touch drops out, and the finger with number 1 moves up to index 0.
  Frame();
  ASSERT_EQ(in.touchCount(), 1);
  // The freed number goes to the next finger.
  in.FingerDown(4, {3, 3});
  Frame();
  ASSERT_EQ(in.touchCount(), 2);
  // The new touch is listed after the older one although its number is lower, so an index into the
  // list is not a finger number.
  EXPECT_EQ(in.GetTouch(1).fingerId, 0);
}

TEST_F(InputFixture, LeftMouseButtonIsTouchZeroOtherButtonsAndWheelAreNot) {
  in.MouseMove({100, 50});
  in.MouseButtonEvent(MouseButton::Right, true, {100, 50});
  in.Wheel({0, 2});
  Frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));
  EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
  EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, 2));
  EXPECT_EQ(in.mousePosition(), Vec2(100, 50));

  in.MouseButtonEvent(MouseButton::Left, true, {100, 50});
  Frame();
  EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, 0));  // the wheel counts once
  // The Down query holds only for the frame of the press, the plain one for as long as the button
  // is held.
  EXPECT_FALSE(in.GetMouseButtonDown(MouseButton::Right));
  EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);

  in.MouseMove({110, 40});
  Frame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // From (100, 50) to (110, 40) is (10, -10), and the touch and the mouse must report the same.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(10, -10));
  EXPECT_EQ(in.mouseDelta(), Vec2(10, -10));

  // A real finger takes over: the mouse's touch is cancelled, the finger becomes touch 0 next.
  in.FingerDown(9, {300, 300});
  Frame();
  // For this one frame both are listed: the mouse's cancelled touch first, the finger's after it.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  // The mouse's touch is already cancelled, so this release ends no touch, yet the button query
  // still reports it.
  in.MouseButtonEvent(MouseButton::Left, false, {110, 40});
  Frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).position, Vec2(300, 300));
  EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
}

TEST_F(InputFixture, KeysHeldPressedAndReleasedThisFrame) {
  in.KeyEvent(Key::LeftShift, true);
  // A whole tap in one call: down in the next frame and up in the one after, with no release sent
  // by the test. LeftShift, sent as a plain key event, stays held.
  in.PressKey(Key::Space);
  Frame();
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::LeftShift));
  EXPECT_TRUE(in.anyKeyDown());
  Frame();
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_FALSE(in.GetKey(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::LeftShift));
  EXPECT_FALSE(in.GetKeyDown(Key::LeftShift));
  Frame();
  EXPECT_FALSE(in.GetKeyUp(Key::Space));
  // Takes effect with the next frame and shows up as an ordinary release, so GetKeyUp sees it.
  in.ReleaseAll();
  Frame();
  EXPECT_FALSE(in.GetKey(Key::LeftShift));
  EXPECT_TRUE(in.GetKeyUp(Key::LeftShift));
}

TEST_F(InputFixture, PinchScaleIsTheChangeInFingerDistance) {
  in.FingerDown(1, {100, 100});
  in.FingerDown(2, {200, 100});
  Frame();
  EXPECT_TRUE(in.pinching());
  EXPECT_FLOAT_EQ(in.pinchScale(), 1.0f);  // nothing to compare with on the first frame
  EXPECT_EQ(in.pinchCenter(), Vec2(150, 100));
  in.FingerMove(1, {50, 100});
  in.FingerMove(2, {250, 100});
  Frame();
  // The scale is this frame's finger distance over the last frame's, here 200 / 100, and not a
  // total since the pinch began.
  EXPECT_FLOAT_EQ(in.pinchScale(), 2.0f);
  Frame();
  EXPECT_FLOAT_EQ(in.pinchScale(), 1.0f);  // held still
  in.FingerMove(2, {100, 100});
  Frame();
  // The fingers are now at x 50 and 100, so 50 / 200 gives 0.25.
  EXPECT_FLOAT_EQ(in.pinchScale(), 0.25f);
  in.FingerUp(1, {50, 100});
  // Two frames are needed: the lifted finger is still listed as Ended in the first and is gone in
  // the second.
  Frame();
  Frame();
  EXPECT_FALSE(in.pinching());
  // Without a pinch the scale rests at 1, so code that multiplies by it changes nothing.
  EXPECT_FLOAT_EQ(in.pinchScale(), 1.0f);
}
