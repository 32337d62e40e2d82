#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(BoxCollider2D)

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
  c.Base<Collider2D>();
  c.Member("size", &BoxCollider2D::size_);
  c.Member("edgeRadius", &BoxCollider2D::edgeRadius_);
}

void BoxCollider2D::BuildShapes(ShapeList& out, const Affine2& m) const {
  Vec2 h = size_ * 0.5f, o = offset();
  Vec2 corners[4] = {m.Point(o + Vec2(-h.x, -h.y)), m.Point(o + Vec2(h.x, -h.y)), m.Point(o + Vec2(h.x, h.y)),
                     m.Point(o + Vec2(-h.x, h.y))};
  out.AddPolygon(corners, 4, edgeRadius_ * 0.5f * (ScaleX(m) + ScaleY(m)));
}

}  // namespace engine
