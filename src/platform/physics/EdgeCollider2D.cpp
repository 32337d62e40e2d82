#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(EdgeCollider2D)

void EdgeCollider2D::Describe(ClassBuilder<EdgeCollider2D>& c) {
  c.Base<Collider2D>();
  c.Member("points", &EdgeCollider2D::points_);
  c.Member("edgeRadius", &EdgeCollider2D::edgeRadius_);
}

void EdgeCollider2D::BuildShapes(ShapeList& out, const Affine2& m) const {
  float r = edgeRadius_ * 0.5f * (ScaleX(m) + ScaleY(m));
  for (size_t i = 0; i + 1 < points_.size(); ++i)
    out.AddEdge(m.Point(points_[i] + offset()), m.Point(points_[i + 1] + offset()), r);
}

}  // namespace engine
