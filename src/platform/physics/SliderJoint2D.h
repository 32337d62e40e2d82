#pragma once
// Slides along a line at angle degrees (in this object's frame) through the anchor.
#include "platform/physics/Joint2D.h"

namespace engine {

class SliderJoint2D : public Joint2D {
  SANDBOX_COMPONENT(SliderJoint2D)
 public:
  float angle() const { return angle_; }
  void SetAngle(float degrees);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  float lowerTranslation() const { return lowerTranslation_; }
  float upperTranslation() const { return upperTranslation_; }
  void SetLimits(float lower, float upper);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float speed);
  float maxMotorForce() const { return maxMotorForce_; }
  void SetMaxMotorForce(float force);
  float referenceAngle() const { return referenceAngle_; }
  float jointTranslation() const;
  float jointSpeed() const;

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float angle_ = 0;
  bool useLimits_ = false;
  float lowerTranslation_ = 0, upperTranslation_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0, maxMotorForce_ = 10000;
  bool autoConfigureAngle_ = true;
  float referenceAngle_ = 0;
};

}  // namespace engine
