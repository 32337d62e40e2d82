/*
 * Builds a Box2D distance joint in two stages: Create fills in bodies, anchors and length, then
 * the subclass's Shape decides how that length holds.
 */
#include "platform/physics/LengthJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(LengthJoint2D)

void LengthJoint2D::Describe(ClassBuilder<LengthJoint2D>& c) {
  c.Base<Joint2D>();
  c.Member("distance", &LengthJoint2D::distance_);
  c.Member("autoConfigureDistance", &LengthJoint2D::autoConfigureDistance_);
}

void LengthJoint2D::AutoConfigure(const JointFrame& f) {
  if (autoConfigureDistance_) distance_ = Vec2::Distance(f.worldAnchor, f.worldConnectedAnchor);
}

b2Joint* LengthJoint2D::Create(const JointFrame& f) {
  b2DistanceJointDef d;
  f.Fill(d);
  // Coincident anchors measure 0, so the length is raised to Box2D's smallest useful size.
  d.length = std::max(distance_, b2_linearSlop);
  Shape(f, d);
  return f.world->CreateJoint(&d);
}

void LengthJoint2D::SetDistance(float dist) {
  if (!Accept(*this, "distance", dist)) return;
  distance_ = dist;
  // Keeps a first build from replacing this distance with the measured one.
  autoConfigureDistance_ = false;
  Rebuild();
}

}  // namespace engine
