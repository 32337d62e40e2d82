/*
 * Turns the offset and radius into one circle in body space; a radius of 0.5 under scales 2 and 3
 * becomes 1.5.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(CircleCollider2D)

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& c) {
  c.Base<Collider2D>();
  c.Member("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::BuildShapes(ShapeList& out, const Affine2& m) const {
  out.AddCircle(m.Point(offset()), radius_ * std::max(ScaleX(m), ScaleY(m)));
}

}  // namespace engine
