/*
 * Turns the point list into collision shapes in body space. A negligible radius gives plain edges,
 * a larger one gives a rectangle per segment plus a circle per point.
 */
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
  // One radius has to serve both axes, so the scales are averaged: 0.2 under scales 1 and 3
  // becomes 0.4.
  float r = edgeRadius_ * 0.5f * (ScaleX(m) + ScaleY(m));
  std::vector<Vec2> placed;
  for (Vec2 p : points_) placed.push_back(m.Point(p + offset()));
  if (r <= b2_linearSlop) {
    for (size_t i = 0; i + 1 < placed.size(); ++i) out.AddEdge(placed[i], placed[i + 1]);
    return;
  }
  // Thick lines as a rounded band: Box2D's edge radius is ignored by ray casts, this is not.
  for (size_t i = 0; i + 1 < placed.size(); ++i) {
    Vec2 a = placed[i], b = placed[i + 1];
    Vec2 n = Vec2(a.y - b.y, b.x - a.x).Normalized() * r;
    if (n.SqrLength() == 0) continue;
    Vec2 band[4] = {a - n, b - n, b + n, a + n};
    out.AddPolygon(band, 4);
  }
  // The circles round the ends and fill the gaps at bends.
  for (Vec2 p : placed) out.AddCircle(p, r);
}

}  // namespace engine
