/*
 * Turns an outline of points into convex physics pieces, and names the points for loading.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/Log.h"
#include "platform/physics/Decompose.h"
#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& c) {
  c.Base<Collider2D>();
  c.Member("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::BuildShapes(ShapeList& out, const Affine2& m) const {
  // Placed first, split after: a mirroring placement flips the winding, which the split redoes.
  std::vector<Vec2> placed;
  // The offset is added before m applies, so it turns and scales with the collider.
  placed.reserve(points_.size());
  for (Vec2 p : points_) placed.push_back(m.Point(p + offset()));
  int skipped = 0;
  // A refused piece is only counted, so one polygon gives one warning; the pieces that were taken
  // stay.
  for (auto& piece : DecomposePolygon(placed, b2_maxPolygonVertices))
    if (!out.AddPolygon(piece.data(), static_cast<int>(piece.size()))) ++skipped;
  if (skipped) Log::Warning(gameObject().name + ": " + std::to_string(skipped) + " polygon pieces too small to collide");
}

}  // namespace engine
