/*
 * Sets the length limits on the definition that LengthJoint2D::Create has prepared. Equal limits
 * hold the distance exactly, while a lower limit of zero lets the anchors come together.
 */
#include "platform/physics/DistanceJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(DistanceJoint2D)

void DistanceJoint2D::Describe(ClassBuilder<DistanceJoint2D>& c) {
  c.Base<LengthJoint2D>();
  c.Member("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
}

void DistanceJoint2D::Shape(const JointFrame&, b2DistanceJointDef& d) const {
  d.minLength = maxDistanceOnly_ ? 0.0f : d.length;  // a slack rope below the length
  d.maxLength = d.length;
  // No spring: the limits alone act.
  d.stiffness = 0;
  d.damping = 0;
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  Rebuild();
}

}  // namespace engine
