#pragma once
// Touches (with the mouse as touch 0 when no finger is down), mouse buttons and wheel, keys and
// the two-finger pinch, sampled once per frame before the frame hooks run. The device (SDL
// events through a window) or a script feeds raw events; a script, once used, replaces the device.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels from the bottom-left corner
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// The game's own key codes, independent of the window library.
enum class Key : uint16_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, LeftBracket, RightBracket, Comma, Period, Slash, Backslash, Semicolon, Quote, Backquote,
  Count
};

enum class MouseButton { Left, Right, Middle };

class Input : public SceneSystem {
 public:
  explicit Input(Scene& scene);
  // The input system of the active scene, made on first use; null without an active scene.
  static Input* Current();

  void BeginFrame() override;

  // Touches, fingers first; the mouse's left button stands in as touch 0 while no finger is down.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }

  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  bool GetMouseButton(MouseButton b) const { return buttons_[Index(b)]; }
  bool GetMouseButtonDown(MouseButton b) const { return buttonsDown_[Index(b)]; }
  bool GetMouseButtonUp(MouseButton b) const { return buttonsUp_[Index(b)]; }
  // Wheel turned this frame (positive y away from the user).
  Vec2 mouseScrollDelta() const { return wheel_; }

  bool GetKey(Key k) const { return keys_[Index(k)]; }
  bool GetKeyDown(Key k) const { return keysDown_[Index(k)]; }
  bool GetKeyUp(Key k) const { return keysUp_[Index(k)]; }
  bool anyKeyDown() const { return anyKeyDown_; }

  // Two fingers: how much their distance grew this frame (1 = no change, 2 = twice as far)
  // and the point between them. 1 and no centre with fewer than two touches.
  float pinchScale() const { return pinchScale_; }
  bool pinching() const { return pinching_; }
  Vec2 pinchCenter() const { return pinchCenter_; }

  // ---- raw events, from the device or a script ----
  // Positions in pixels from the bottom-left corner. Finger ids are the device's; they are
  // handed out to touches as the smallest free number.
  void FingerDown(int64_t finger, Vec2 position);
  void FingerMove(int64_t finger, Vec2 position);
  void FingerUp(int64_t finger, Vec2 position);
  void FingerCancel(int64_t finger);
  void MouseMove(Vec2 position);
  void MouseButtonEvent(MouseButton b, bool down, Vec2 position);
  void Wheel(Vec2 delta);
  void KeyEvent(Key k, bool down);
  // Lifts every finger, button and key (focus lost, or a script resetting).
  void ReleaseAll();

  // Scripted input: from the first call on, device events are ignored.
  void UseScript() { scripted_ = true; }
  bool scripted() const { return scripted_; }
  // Convenience for scripts: a key pressed this frame and released at the next.
  void PressKey(Key k);

  // The device calls this with each event it sees; ignored while a script drives input.
  bool acceptsDevice() const { return !scripted_; }

 private:
  static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
  static size_t Index(Key k) { return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0; }

  struct Finger {
    int64_t device;
    int id;
    Vec2 position, lastPosition;
    bool isNew = true, up = false, canceled = false, done = false;
  };
  int FreeId() const;
  Finger* Find(int64_t device);

  bool scripted_ = false;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  // Mouse.
  Vec2 mouse_, mouseEventPos_, lastMouse_, mouseDelta_;
  std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{};
  std::array<bool, 3> heldRaw_{}, pressedRaw_{}, releasedRaw_{};
  Vec2 wheel_, wheelRaw_;
  // Keys.
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{}, keysDown_{}, keysUp_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeldRaw_{}, keyPressedRaw_{}, keyReleasedRaw_{};
  std::vector<Key> releaseNextFrame_, releaseNow_;
  bool anyKeyDown_ = false;
  // Pinch.
  float pinchScale_ = 1;
  bool pinching_ = false;
  Vec2 pinchCenter_;
};

}  // namespace engine
