#pragma once
// Turns about the anchor: optional angle limits and a motor, in degrees.
#include "platform/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
  SANDBOX_COMPONENT(HingeJoint2D)
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  float lowerLimit() const { return lowerAngle_; }
  float upperLimit() const { return upperAngle_; }
  void SetLimits(float lowerDegrees, float upperDegrees);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }  // degrees per second
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void SetMaxMotorTorque(float torque);
  float referenceAngle() const { return referenceAngle_; }
  float jointAngle() const;  // relative to the reference angle
  float jointSpeed() const;  // degrees per second
  float motorTorque() const;

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  bool useLimits_ = false;
  float lowerAngle_ = 0, upperAngle_ = 359;
  bool useMotor_ = false;
  float motorSpeed_ = 0, maxMotorTorque_ = 10000;
  bool autoConfigureAngle_ = true;
  float referenceAngle_ = 0;
};

}  // namespace engine
