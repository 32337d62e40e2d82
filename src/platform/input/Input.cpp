#include "platform/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
// The mouse's own finger; real device ids are never negative.
constexpr int64_t kMouseFinger = -1;
}  // namespace

Input::Input(Scene&) {}

Input* Input::Current() {
  Scene* s = Scene::Active();
  return s ? &s->System<Input>() : nullptr;
}

int Input::FreeId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    for (auto& f : fingers_) used |= (f.id == id && !f.done);
    if (!used) return id;
  }
}

Input::Finger* Input::Find(int64_t device) {
  for (auto& f : fingers_)
    if (f.device == device && !f.up && !f.canceled) return &f;
  return nullptr;
}

void Input::FingerDown(int64_t finger, Vec2 p) {
  if (Find(finger)) return FingerMove(finger, p);
  // A real finger takes over from the mouse's stand-in touch.
  if (finger != kMouseFinger)
    if (Finger* m = Find(kMouseFinger)) m->canceled = true;
  Finger f{finger, FreeId(), p, p};
  fingers_.push_back(f);
}

void Input::FingerMove(int64_t finger, Vec2 p) {
  if (Finger* f = Find(finger)) f->position = p;
}

void Input::FingerUp(int64_t finger, Vec2 p) {
  if (Finger* f = Find(finger)) {
    f->position = p;
    f->up = true;
  }
}

void Input::FingerCancel(int64_t finger) {
  if (Finger* f = Find(finger)) f->canceled = true;
}

void Input::MouseMove(Vec2 p) {
  mouseEventPos_ = p;
  if (heldRaw_[0]) FingerMove(kMouseFinger, p);
}

void Input::MouseButtonEvent(MouseButton b, bool down, Vec2 p) {
  mouseEventPos_ = p;
  size_t i = Index(b);
  if (down) {
    if (!heldRaw_[i]) pressedRaw_[i] = true;
    heldRaw_[i] = true;
  } else {
    if (heldRaw_[i]) releasedRaw_[i] = true;
    heldRaw_[i] = false;
  }
  if (b != MouseButton::Left) return;
  bool fingerDown = std::any_of(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) { return f.device != kMouseFinger && !f.up && !f.canceled; });
  if (down && !fingerDown) FingerDown(kMouseFinger, p);
  if (!down) FingerUp(kMouseFinger, p);
}

void Input::Wheel(Vec2 d) { wheelRaw_ += d; }

void Input::KeyEvent(Key k, bool down) {
  size_t i = Index(k);
  if (i == 0) return;
  if (down) {
    if (!keyHeldRaw_[i]) keyPressedRaw_[i] = true;
    keyHeldRaw_[i] = true;
  } else {
    if (keyHeldRaw_[i]) keyReleasedRaw_[i] = true;
    keyHeldRaw_[i] = false;
  }
}

void Input::PressKey(Key k) {
  KeyEvent(k, true);
  releaseNextFrame_.push_back(k);
}

void Input::ReleaseAll() {
  for (auto& f : fingers_) f.canceled = true;
  for (size_t i = 0; i < heldRaw_.size(); ++i)
    if (heldRaw_[i]) MouseButtonEvent(static_cast<MouseButton>(i), false, mouseEventPos_);
  for (size_t i = 1; i < keyHeldRaw_.size(); ++i)
    if (keyHeldRaw_[i]) KeyEvent(static_cast<Key>(i), false);
}

void Input::BeginFrame() {
  // Keys a script pressed last frame go up now.
  for (Key k : releaseNow_) KeyEvent(k, false);
  releaseNow_.swap(releaseNextFrame_);
  releaseNextFrame_.clear();

  // Touches.
  std::erase_if(fingers_, [](const Finger& f) { return f.done; });
  touches_.clear();
  for (Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    if (f.isNew) {
      // A touch begins where the finger went down, even when it moved on (or lifted) before the
      // frame: what is under the press is what was pressed. The move shows up next frame, and
      // a finger that went down and up within one frame still shows Began first.
      t.phase = TouchPhase::Began;
      t.position = f.lastPosition;
      f.isNew = false;
      touches_.push_back(t);
      continue;
    }
    t.deltaPosition = f.position - f.lastPosition;
    if (f.canceled) t.phase = TouchPhase::Canceled;
    else if (f.up) t.phase = TouchPhase::Ended;
    else t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    f.done = f.canceled || f.up;
    f.lastPosition = f.position;
    touches_.push_back(t);
  }

  // Mouse.
  mouseDelta_ = mouseEventPos_ - mouse_;
  mouse_ = mouseEventPos_;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttonsDown_[i] = pressedRaw_[i];
    buttonsUp_[i] = releasedRaw_[i];
    buttons_[i] = heldRaw_[i] || pressedRaw_[i];
    pressedRaw_[i] = releasedRaw_[i] = false;
  }
  wheel_ = wheelRaw_;
  wheelRaw_ = {};

  // Keys.
  anyKeyDown_ = false;
  for (size_t i = 0; i < keys_.size(); ++i) {
    keysDown_[i] = keyPressedRaw_[i];
    keysUp_[i] = keyReleasedRaw_[i];
    keys_[i] = keyHeldRaw_[i] || keyPressedRaw_[i];
    anyKeyDown_ |= keysDown_[i];
    keyPressedRaw_[i] = keyReleasedRaw_[i] = false;
  }

  // Pinch: the first two touches, once both have moved past their first frame.
  pinching_ = false;
  pinchScale_ = 1;
  pinchCenter_ = {};
  if (touches_.size() >= 2) {
    const Touch& a = touches_[0];
    const Touch& b = touches_[1];
    pinchCenter_ = (a.position + b.position) * 0.5f;
    pinching_ = true;
    if (a.phase != TouchPhase::Began && b.phase != TouchPhase::Began) {
      float now = Vec2::Distance(a.position, b.position);
      float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
      if (before > 1e-3f && now > 1e-3f) pinchScale_ = now / before;
    }
  }
}

}  // namespace engine
