#pragma once
// A wheel on a suspension: the connected body is the wheel, sprung along the suspension angle
// (degrees, world at creation), and turned by an optional motor.
#include "platform/physics/Joint2D.h"

namespace engine {

class WheelJoint2D : public Joint2D {
  SANDBOX_COMPONENT(WheelJoint2D)
 public:
  float suspensionFrequency() const { return frequency_; }
  float suspensionDampingRatio() const { return dampingRatio_; }
  float suspensionAngle() const { return suspensionAngle_; }
  void SetSuspension(float frequency, float dampingRatio, float angleDegrees);
  bool useMotor() const { return motor_.use; }
  void SetUseMotor(bool on);
  float motorSpeed() const { return motor_.speed; }  // degrees per second
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return motor_.maxPush; }
  void SetMaxMotorTorque(float torque);
  float jointTranslation() const;
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float frequency_ = 2, dampingRatio_ = 0.7f, suspensionAngle_ = 90;
  JointMotor motor_;
};

}  // namespace engine
