#include "platform/physics/BoxCollider2D.h"

#include <cmath>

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
  float sx = ScaleX(m), sy = ScaleY(m);
  float radius = edgeRadius_ * 0.5f * (sx + sy);
  // Without skew the placed box is still a box (mirrored or not): build it as Box2D builds its
  // own, which keeps the corner order and contact features the same as a plain Box2D box.
  if (std::fabs(m.a * m.c + m.b * m.d) <= 1e-6f * sx * sy) {
    float hx = std::fabs(h.x) * sx, hy = std::fabs(h.y) * sy;
    if (hx < b2_linearSlop || hy < b2_linearSlop) return;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, ToB2(m.Point(o)), std::atan2(m.b, m.a));
    if (radius > 0) box.m_radius = radius;
    out.AddBox(box);
    return;
  }
  Vec2 corners[4] = {m.Point(o + Vec2(-h.x, -h.y)), m.Point(o + Vec2(h.x, -h.y)), m.Point(o + Vec2(h.x, h.y)),
                     m.Point(o + Vec2(-h.x, h.y))};
  out.AddPolygon(corners, 4, radius);
}

}  // namespace engine
