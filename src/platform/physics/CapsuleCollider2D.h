#pragma once
// A capsule: a box with a half circle at each end, along its direction.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class CapsuleCollider2D : public Collider2D {
  SANDBOX_COMPONENT(CapsuleCollider2D)
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; GeometryChanged(); }
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d) { direction_ = d; GeometryChanged(); }
  void BuildShapes(ShapeList& out, const Affine2& toBody) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
