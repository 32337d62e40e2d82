/*
 * Answers how far a canvas point is from a layer's shape, negative when inside. Parse reduces the
 * JSON to a base form, its bounds and one inverse transform per copy. Distance then moves the
 * point into each copy's own coordinates, measures it with BaseDistance and keeps the nearest
 * result. Parse must succeed once on a fresh Shape before any measuring, because it appends to the
 * point and copy lists.
 */
#include "spritegen/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spritegen {
namespace {

// A value of the wrong type counts as missing and yields the fallback.
float Num(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return (it != j.end() && it->is_number()) ? it->get<float>() : fallback;
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  const float len2 = ba.x * ba.x + ba.y * ba.y;
  // The nearest position along the segment, held to its ends. From (0,0) to (10,0), the point
  // (13,4) clamps to h = 1 and lies 5 away. A zero-length segment becomes a single point.
  const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.f, 1.f) : 0.f;
  return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

// Appends as it goes, so a failure can leave the earlier points in out.
bool ReadPoints(const nlohmann::json& j, std::vector<Vec2>& out) {
  auto it = j.find("points");
  if (it == j.end() || !it->is_array()) return false;
  for (const auto& p : *it) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    out.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  return true;
}

}  // namespace

bool Shape::Parse(const nlohmann::json& layer, std::string& error) {
  const std::string shape = layer.value("shape", std::string());
  constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
  if (shape == "rect") {
    const float x = Num(layer, "x", 0), y = Num(layer, "y", 0), w = Num(layer, "w", 0),
                h = Num(layer, "h", 0);
    kind_ = Kind::Rect;
    centre_ = {x + w / 2, y + h / 2};
    half_ = {w / 2, h / 2};
    // A radius beyond half the shorter side would turn the rounding inside out; a 20 x 10 box
    // asking for 8 gets 5, a pill.
    radius_ = std::min({Num(layer, "r", 0), w / 2, h / 2});
  } else if (shape == "ellipse") {
    kind_ = Kind::Ellipse;
    const float r = Num(layer, "r", 0);
    centre_ = {Num(layer, "cx", 0), Num(layer, "cy", 0)};
    half_ = {Num(layer, "rx", r), Num(layer, "ry", r)};
    // BaseDistance divides by both radii, so zero cannot pass.
    if (half_.x <= 0 || half_.y <= 0) {
      error = "ellipse needs positive radii";
      return false;
    }
  } else if (shape == "polygon" || shape == "line") {
    kind_ = shape == "polygon" ? Kind::Polygon : Kind::Line;
    if (!ReadPoints(layer, points_) || points_.size() < (kind_ == Kind::Polygon ? 3u : 2u)) {
      error = shape + " needs a list of [x, y] points";
      return false;
    }
    width_ = Num(layer, "width", 2);
    closed_ = layer.value("closed", false);
  } else if (shape == "star" || shape == "gear") {
    kind_ = Kind::Polygon;
    const Vec2 c{Num(layer, "cx", 0), Num(layer, "cy", 0)};
    const float r = Num(layer, "r", 10), r2 = Num(layer, "r2", r * 0.5f);
    const int n = std::max(3, int(Num(layer, "n", 5)));
    // Y points down, so subtracting 90 degrees puts angle 0 at the top.
    const float start = (Num(layer, "angle", 0) - 90.f) * kDeg;
    const float step = 2 * std::numbers::pi_v<float> / float(n);
    for (int i = 0; i < n; ++i) {
      const float a = start + step * float(i);
      // Outer and inner points alternate half a step apart: n = 5 gives a ten-point outline.
      if (shape == "star") {
        points_.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        points_.push_back({c.x + r2 * std::cos(a + step / 2), c.y + r2 * std::sin(a + step / 2)});
      } else {
        // Flat-topped teeth: outer plateau over the first third, inner root over the last.
        const float t[4] = {0.f, 0.12f, 0.42f, 0.55f};
        // Paired with the fractions above: the edge climbs from r2 to r over 0 to 0.12 of a step,
        // stays out until 0.42 and is back at r2 by 0.55. With n = 12 a step is 30 degrees and the
        // top spans 3.6 to 12.6.
        const float rr[4] = {r2, r, r, r2};
        for (int k = 0; k < 4; ++k) {
          const float b = a + step * t[k];
          points_.push_back({c.x + rr[k] * std::cos(b), c.y + rr[k] * std::sin(b)});
        }
      }
    }
  } else {
    error = "unknown shape '" + shape + "'";
    return false;
  }
  hollow_ = Num(layer, "hollow", 0);
  grow_ = Num(layer, "grow", 0);

  // The box is taken before grow, rotation and repeats, which is why its middle can serve as the
  // default pivot.
  if (kind_ == Kind::Rect || kind_ == Kind::Ellipse) {
    box_ = {centre_.x - half_.x, centre_.y - half_.y, centre_.x + half_.x, centre_.y + half_.y};
  } else {
    box_ = {points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (const auto& p : points_) {
      box_.minX = std::min(box_.minX, p.x), box_.maxX = std::max(box_.maxX, p.x);
      box_.minY = std::min(box_.minY, p.y), box_.maxY = std::max(box_.maxY, p.y);
    }
    if (kind_ == Kind::Line) {
      box_.minX -= width_ / 2, box_.minY -= width_ / 2, box_.maxX += width_ / 2, box_.maxY += width_ / 2;
    }
  }

  const Vec2 mid{(box_.minX + box_.maxX) / 2, (box_.minY + box_.maxY) / 2};
  auto readPivot = [&](const nlohmann::json& j, Vec2 fallback) {
    auto it = j.find("pivot");
    if (it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    return fallback;
  };
  const float baseAngle = Num(layer, "rotate", 0) * kDeg;
  const Vec2 basePivot = readPivot(layer, mid);
  int count = 1;
  float dx = 0, dy = 0, stepAngle = 0;
  Vec2 repeatPivot = mid;
  if (auto it = layer.find("repeat"); it != layer.end() && it->is_object()) {
    // At least one copy keeps Distance meaningful; the cap bounds its work, since every call loops
    // over all copies.
    count = std::clamp(int(Num(*it, "count", 1)), 1, 256);
    dx = Num(*it, "dx", 0), dy = Num(*it, "dy", 0);
    stepAngle = Num(*it, "rotate", 0) * kDeg;
    repeatPivot = readPivot(*it, mid);
  }
  // Turns by minus the angle. With y down, a positive rotation in the recipe therefore looks
  // clockwise.
  auto unrotate = [](Vec2 p, Vec2 pivot, float angle) {
    const float co = std::cos(angle), si = std::sin(angle), x = p.x - pivot.x, y = p.y - pivot.y;
    return Vec2{co * x + si * y + pivot.x, -si * x + co * y + pivot.y};
  };
  for (int i = 0; i < count; ++i) {
    // A copy is the shape turned about its pivot, then turned about the repeat pivot, then
    // moved; undo those in reverse. The map is affine, so three points define it.
    auto toLocal = [&](Vec2 p) {
      // Copy 0 gets no repeat offset or turn, so it stays where the base shape is.
      p = {p.x - dx * float(i), p.y - dy * float(i)};
      p = unrotate(p, repeatPivot, stepAngle * float(i));
      return unrotate(p, basePivot, baseAngle);
    };
    const Vec2 o = toLocal({0, 0}), ex = toLocal({1, 0}), ey = toLocal({0, 1});
    // The images of the two unit points, less that of the origin, form the matrix columns. Copy 1
    // with dx = 20 and no rotation gets tx = -20, so canvas x = 25 reads the shape at x = 5.
    copies_.push_back({ex.x - o.x, ey.x - o.x, ex.y - o.y, ey.y - o.y, o.x, o.y});
  }
  return true;
}

// Takes a point in the shape's own coordinates and leaves grow to Distance.
float Shape::BaseDistance(Vec2 p) const {
  float d = 0;
  switch (kind_) {
    case Kind::Rect: {
      const float qx = std::abs(p.x - centre_.x) - half_.x + radius_;
      const float qy = std::abs(p.y - centre_.y) - half_.y + radius_;
      // The first term measures outside the corners, the second inside. For half sizes 10 and 5
      // with no radius, an offset of (13, 9) gives (3, 4) and so 5, while the centre gives -5.
      d = Length({std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - radius_;
      break;
    }
    case Kind::Ellipse: {
      // A close approximation of the true distance; exact for circles.
      const Vec2 q{(p.x - centre_.x) / half_.x, (p.y - centre_.y) / half_.y};
      const float k0 = Length(q);
      const float k1 = Length({q.x / half_.x, q.y / half_.y});
      // For a circle of radius 10, a point 5 from the centre has k0 = 0.5 and k1 = 0.05, giving
      // -5. At the centre k1 is zero, so the smaller radius stands in.
      d = k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(half_.x, half_.y);
      break;
    }
    case Kind::Polygon: {
      float best = 1e9f;
      bool inside = false;
      for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
        const Vec2 a = points_[i], b = points_[j];
        best = std::min(best, SegmentDistance(p, a, b));
        // Counts edges crossed by a ray to the right; an odd count means inside. Comparing with >
        // on both ends counts a shared corner once and skips level edges, so the division never
        // meets a zero height.
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x))
          inside = !inside;
      }
      d = inside ? -best : best;
      break;
    }
    case Kind::Line: {
      float best = 1e9f;
      for (size_t i = 0; i + 1 < points_.size(); ++i)
        best = std::min(best, SegmentDistance(p, points_[i], points_[i + 1]));
      if (closed_) best = std::min(best, SegmentDistance(p, points_.back(), points_.front()));
      // Subtracting half the width from the distance to the path gives round ends and joints.
      d = best - width_ / 2;
      break;
    }
  }
  // Keeps a ring just inside the edge: with hollow 4, depths 0 and 4 become 0, depth 2 becomes -2
  // and depth 6 is 2 outside.
  if (hollow_ > 0) d = std::abs(d + hollow_ / 2) - hollow_ / 2;
  return d;
}

float Shape::Distance(Vec2 p) const {
  float d = 1e9f;
  for (const auto& c : copies_) {
    // The smallest distance joins the copies, so overlapping ones share a single outline. The maps
    // only turn and shift, so lengths remain canvas pixels.
    d = std::min(d, BaseDistance({c.xx * p.x + c.xy * p.y + c.tx, c.yx * p.x + c.yy * p.y + c.ty}));
  }
  return d - grow_;
}

}  // namespace spritegen
