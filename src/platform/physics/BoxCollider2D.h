#pragma once
// A box of the given size about the offset, with rounded corners when edgeRadius is set.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  SANDBOX_COMPONENT(BoxCollider2D)
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; GeometryChanged(); }
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r) { edgeRadius_ = r; GeometryChanged(); }
  void BuildShapes(ShapeList& out, const Affine2& toBody) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace engine
