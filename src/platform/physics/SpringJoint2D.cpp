/*
 * Turns the base class's distance joint into a spring, or into a rigid rod when the frequency is
 * not positive. Both setters rebuild, because stiffness and damping are worked out only in Shape.
 */
#include "platform/physics/SpringJoint2D.h"

#include "platform/physics/PhysicsInternal.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(SpringJoint2D)

void SpringJoint2D::Describe(ClassBuilder<SpringJoint2D>& c) {
  c.Base<LengthJoint2D>();
  c.Member("frequency", &SpringJoint2D::frequency_);
  c.Member("dampingRatio", &SpringJoint2D::dampingRatio_);
}

void SpringJoint2D::Shape(const JointFrame& f, b2DistanceJointDef& d) const {
  if (frequency_ > 0) {
    // An open length range leaves the spring alone to pull towards d.length, which must already be
    // set.
    d.minLength = 0;
    d.maxLength = b2_maxFloat;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, f.bodyA, f.bodyB);
  } else {
    d.minLength = d.maxLength = d.length;  // no frequency: rigid
  }
}

void SpringJoint2D::SetFrequency(float hz) {
  if (!Accept(*this, "frequency", hz)) return;
  frequency_ = hz;
  Rebuild();
}

void SpringJoint2D::SetDampingRatio(float r) {
  if (!Accept(*this, "dampingRatio", r)) return;
  dampingRatio_ = r;
  Rebuild();
}

}  // namespace engine
