#pragma once
// A spring between the anchors: rest distance, frequency (Hz) and damping ratio.
#include "platform/physics/Joint2D.h"

namespace engine {

class SpringJoint2D : public Joint2D {
  SANDBOX_COMPONENT(SpringJoint2D)
 public:
  float distance() const { return distance_; }
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }
  float frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  float frequency_ = 1, dampingRatio_ = 0;
};

}  // namespace engine
