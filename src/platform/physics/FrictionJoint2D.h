#pragma once
// Top-down friction between the bodies: resists relative motion up to a force and a torque.
#include "platform/physics/Joint2D.h"

namespace engine {

class FrictionJoint2D : public Joint2D {
  SANDBOX_COMPONENT(FrictionJoint2D)
 public:
  float maxForce() const { return maxForce_; }
  void SetMaxForce(float f);
  float maxTorque() const { return maxTorque_; }
  void SetMaxTorque(float t);

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float maxForce_ = 1, maxTorque_ = 1;
};

}  // namespace engine
