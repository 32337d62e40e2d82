#pragma once
// Welds the bodies in their current relative pose; a frequency above 0 makes it springy.
#include "platform/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Joint2D {
  SANDBOX_COMPONENT(FixedJoint2D)
 public:
  float frequency() const { return frequency_; }
  float dampingRatio() const { return dampingRatio_; }
  void SetFrequency(float hz);
  void SetDampingRatio(float ratio);
  float referenceAngle() const { return referenceAngle_; }

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float frequency_ = 0, dampingRatio_ = 0;
  bool autoConfigureAngle_ = true;
  float referenceAngle_ = 0;
};

}  // namespace engine
