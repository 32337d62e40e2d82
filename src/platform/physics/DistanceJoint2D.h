#pragma once
// Keeps the anchors at a distance; with maxDistanceOnly only the upper bound holds (a rope).
#include "platform/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
  SANDBOX_COMPONENT(DistanceJoint2D)
 public:
  float distance() const { return distance_; }
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace engine
