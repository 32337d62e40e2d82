#pragma once
// A rectangle of a texture with a pivot and a pixels-per-unit scale. Sprites load by resource
// path: "Sprites/Crate" is content/Sprites/Crate.png, with optional content/Sprites/Crate.json
// beside it: {"pixelsPerUnit": 64, "pivot": [0.5, 0.5], "rect": [x, y, w, h], "filter": "point"}.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/MemberTraits.h"

namespace engine {

class Texture;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

template <>
struct MemberTraits<Rect> {
  static const char* Name() { return "rectangle"; }
  static Value Write(Rect r) { return Value(Value::Array{r.x, r.y, r.width, r.height}); }
  static bool Read(const Value& v, Rect& out, std::string& error) {
    float f[4];
    if (!ReadFloats(v, f, 4, 4, error)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 64;
  // rect in texture pixels from the top-left corner; pivot in 0..1 of the rect, from its
  // bottom-left corner.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
         std::string name = {});

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  const std::string& name() const { return name_; }
  // Size in world units and the local bounds around the pivot.
  Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
  Vec2 boundsMin() const { return {-pivot_.x * size().x, -pivot_.y * size().y}; }
  Vec2 boundsMax() const { return boundsMin() + size(); }
  // Texture coordinates: u0,v0 at the bottom-left corner of the sprite, u1,v1 at the top-right.
  float u0() const { return u0_; }
  float v0() const { return v0_; }
  float u1() const { return u1_; }
  float v1() const { return v1_; }

  static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
  // One world unit square of plain white, for flat shapes.
  static std::shared_ptr<Sprite> WhiteSquare();
  static void ClearCache();

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float ppu_;
  std::string name_;
  float u0_ = 0, v0_ = 1, u1_ = 1, v1_ = 0;
};

// Sprites as members: written as their resource path.
template <>
struct MemberTraits<std::shared_ptr<Sprite>> {
  static const char* Name() { return "sprite"; }
  static Value Write(const std::shared_ptr<Sprite>& s);
  static bool Read(const Value& v, std::shared_ptr<Sprite>& out, std::string& error);
};

}  // namespace engine
