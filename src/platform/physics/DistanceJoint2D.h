#pragma once
// Keeps the anchors at a distance; with maxDistanceOnly only the upper bound holds (a rope).
#include "platform/physics/LengthJoint2D.h"

namespace engine {

class DistanceJoint2D : public LengthJoint2D {
  SANDBOX_COMPONENT(DistanceJoint2D)
 public:
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

 protected:
  void Shape(const JointFrame& frame, b2DistanceJointDef& def) const override;

 private:
  bool maxDistanceOnly_ = false;
};

}  // namespace engine
