#pragma once
// Turns about the anchor: optional angle limits and a motor, in degrees.
#include "platform/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
  SANDBOX_COMPONENT(HingeJoint2D)
 public:
  bool useLimits() const { return limits_.use; }
  void SetUseLimits(bool on);
  float lowerLimit() const { return limits_.lower; }
  float upperLimit() const { return limits_.upper; }
  void SetLimits(float lowerDegrees, float upperDegrees);
  bool useMotor() const { return motor_.use; }
  void SetUseMotor(bool on);
  float motorSpeed() const { return motor_.speed; }  // degrees per second
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return motor_.maxPush; }
  void SetMaxMotorTorque(float torque);
  float referenceAngle() const { return referenceAngle_; }
  float jointAngle() const;  // relative to the reference angle
  float jointSpeed() const;  // degrees per second
  float motorTorque() const;

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  JointLimits limits_{.lower = 0, .upper = 359};
  JointMotor motor_;
  bool autoConfigureAngle_ = true;
  float referenceAngle_ = 0;
};

}  // namespace engine
