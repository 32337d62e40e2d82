#pragma once
// Plain values of the interface: rectangles in canvas units (origin top left, y down), textures as
// opaque handles, and what a pointer event carries.
#include <cstdint>

#include "platform/Math.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr UiRect() = default;
  constexpr UiRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr UiRect Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  constexpr UiRect Scaled(float s) const { return {x * s, y * s, w * s, h * s}; }
  UiRect Intersect(const UiRect& o) const;
  constexpr bool operator==(const UiRect&) const = default;
};

// A texture the renderer made: its id means something only to the renderer.
struct UiTexture {
  uint64_t id = 0;
  int width = 0, height = 0;
  constexpr bool valid() const { return id != 0; }
};

enum class PointerPhase { Down, Move, Up, Cancel };

// One pointer sample from the input layer. Positions are in the canvas's surface pixels.
struct PointerInput {
  int pointerId = 0;  // a touch's finger id, or the mouse's id
  PointerPhase phase = PointerPhase::Move;
  Vec2 position{};
  int button = 0;  // 0 left/touch, 1 right, 2 middle
  bool isTouch = false;
};

class UiElement;

// What listeners are told. Positions in canvas units (reference pixels).
struct UiPointerEventData {
  int pointerId = 0;
  int button = 0;
  Vec2 position{};
  Vec2 delta{};  // since the last event of this pointer
  Vec2 pressPosition{};
  Vec2 scrollDelta{};
  UiElement* pressed = nullptr;
  bool dragging = false;
};

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab, SelectAll };

}  // namespace engine
