#pragma once
// Base of the joints that hold their anchors at a length: the distance joint (rigid, or a rope
// with maxDistanceOnly) and the spring. The length is taken from where the anchors are when
// the joint is first built, unless it is set.
#include "platform/physics/Joint2D.h"

struct b2DistanceJointDef;

namespace engine {

class LengthJoint2D : public Joint2D {
  SANDBOX_COMPONENT(LengthJoint2D)
 public:
  float distance() const { return distance_; }
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;
  // How the length holds: the definition comes with bodies, anchors and length filled in.
  virtual void Shape(const JointFrame& frame, b2DistanceJointDef& def) const = 0;

 private:
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
};

}  // namespace engine
