/*
 * Builds a capsule from a box and two end circles, or from a single circle when there is no
 * straight part. Lengths are measured with scale applied, so that the ends stay round, and then
 * divided by the scale again because the placement matrix applies it to the local points.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(CapsuleCollider2D)

void CapsuleCollider2D::Describe(ClassBuilder<CapsuleCollider2D>& c) {
  c.Base<Collider2D>();
  c.Member("size", &CapsuleCollider2D::size_);
  c.Member("direction", &CapsuleCollider2D::direction_);
}

void CapsuleCollider2D::BuildShapes(ShapeList& out, const Affine2& m) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float sx = ScaleX(m), sy = ScaleY(m);
  // Work out the ends in scaled units, then map the local points through the placement.
  float across = std::fabs(vertical ? size_.x * sx : size_.y * sy);
  float along = std::fabs(vertical ? size_.y * sy : size_.x * sx);
  float r = across * 0.5f;
  // Half the straight part, zero once the capsule is as wide as it is long. Size (0.5, 1) upright
  // at scale 1 gives r = 0.25 and straight = 0.25; at scale (2, 1) r is 0.5 and straight is 0.
  float straight = std::max(0.0f, along * 0.5f - r);
  float alongScale = vertical ? sy : sx, acrossScale = vertical ? sx : sy;
  // Guards the divisions below.
  if (alongScale <= 0 || acrossScale <= 0) return;
  float hl = straight / alongScale, hw = r / acrossScale;
  Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0), side = vertical ? Vec2(1, 0) : Vec2(0, 1);
  Vec2 o = offset();
  if (hl > 0) {
    Vec2 box[4] = {m.Point(o - axis * hl - side * hw), m.Point(o + axis * hl - side * hw),
                   m.Point(o + axis * hl + side * hw), m.Point(o - axis * hl + side * hw)};
    out.AddPolygon(box, 4);
    out.AddCircle(m.Point(o + axis * hl), r);
    out.AddCircle(m.Point(o - axis * hl), r);
  } else {
    out.AddCircle(m.Point(o), r);
  }
}

}  // namespace engine
