#pragma once
// An open line through its points, thickened by edgeRadius; no inside.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  SANDBOX_COMPONENT(EdgeCollider2D)
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p) { points_ = std::move(p); GeometryChanged(); }
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r) { edgeRadius_ = r; GeometryChanged(); }
  void BuildShapes(ShapeList& out, const Affine2& toBody) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius_ = 0;
};

}  // namespace engine
