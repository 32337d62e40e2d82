#pragma once
// A spring between the anchors: rest distance, frequency (Hz) and damping ratio.
#include "platform/physics/LengthJoint2D.h"

namespace engine {

class SpringJoint2D : public LengthJoint2D {
  SANDBOX_COMPONENT(SpringJoint2D)
 public:
  float frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  void Shape(const JointFrame& frame, b2DistanceJointDef& def) const override;

 private:
  float frequency_ = 1, dampingRatio_ = 0;
};

}  // namespace engine
