#pragma once
// A circle about the offset; under uneven scale the larger axis sets the radius.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  SANDBOX_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; GeometryChanged(); }
  void BuildShapes(ShapeList& out, const Affine2& toBody) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
