#pragma once
// Shapes as signed distance fields in canvas pixels (negative inside, y down). Distances make
// outlines, rings, soft falloffs and offset highlight bands the same simple test for every
// kind of shape.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace spritegen {

struct Vec2 {
  float x = 0, y = 0;
};

struct Bounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class Shape {
 public:
  // Reads a layer's shape: "rect" (x, y, w, h, optional r), "ellipse" (cx, cy, rx, ry or r),
  // "polygon" (points), "line" (points, width, closed), "star" (cx, cy, r, r2, n, angle),
  // "gear" (cx, cy, r, r2, n). Optional "hollow" (ring thickness), "grow" (pixels added all
  // round, for an outline drawn under a glyph made of several shapes), "rotate" (degrees about
  // "pivot", by default the shape's centre) and "repeat" {count, dx, dy, rotate, pivot}.
  bool Parse(const nlohmann::json& layer, std::string& error);

  float Distance(Vec2 p) const;
  // Bounds of the untransformed first copy; gradients span it.
  const Bounds& Box() const { return box_; }

 private:
  enum class Kind { Rect, Ellipse, Polygon, Line };
  float BaseDistance(Vec2 p) const;

  Kind kind_ = Kind::Rect;
  Vec2 centre_, half_;
  float radius_ = 0, width_ = 0, hollow_ = 0, grow_ = 0;
  bool closed_ = false;
  std::vector<Vec2> points_;
  Bounds box_;
  // Per copy, the affine map from canvas to the shape's own coordinates (the inverse of its
  // rotation, repeat rotation and repeat offset), applied before measuring the distance.
  struct Copy {
    float xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;
  };
  std::vector<Copy> copies_;
};

}  // namespace spritegen
