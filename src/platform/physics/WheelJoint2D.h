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
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }  // degrees per second
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void SetMaxMotorTorque(float torque);
  float jointTranslation() const;
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float frequency_ = 2, dampingRatio_ = 0.7f, suspensionAngle_ = 90;
  bool useMotor_ = false;
  float motorSpeed_ = 0, maxMotorTorque_ = 10000;
};

}  // namespace engine
