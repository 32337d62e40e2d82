#pragma once
// A simple polygon through its points, either winding. Concave outlines and those with more
// corners than one physics polygon holds are split into convex pieces.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  SANDBOX_COMPONENT(PolygonCollider2D)
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p) { points_ = std::move(p); GeometryChanged(); }
  void BuildShapes(ShapeList& out, const Affine2& toBody) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
