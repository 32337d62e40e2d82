/*
 * Keeps the settings of a sliding joint in members, so most getters answer without a live joint;
 * only the translation and speed are read from Box2D, and both are 0 while there is no joint.
 */
#pragma once
// Slides along a line at angle degrees (in this object's frame) through the anchor.
#include "platform/physics/Joint2D.h"

namespace engine {

class SliderJoint2D : public Joint2D {
  SANDBOX_COMPONENT(SliderJoint2D)
 public:
  float angle() const { return angle_; }
  void SetAngle(float degrees);
  bool useLimits() const { return limits_.use; }
  void SetUseLimits(bool on);
  float lowerTranslation() const { return limits_.lower; }
  float upperTranslation() const { return limits_.upper; }
  void SetLimits(float lower, float upper);
  bool useMotor() const { return motor_.use; }
  void SetUseMotor(bool on);
  float motorSpeed() const { return motor_.speed; }
  void SetMotorSpeed(float speed);
  float maxMotorForce() const { return motor_.maxPush; }
  void SetMaxMotorForce(float force);
  float referenceAngle() const { return referenceAngle_; }
  float jointTranslation() const;
  float jointSpeed() const;

 protected:
  b2Joint* Create(const JointFrame& frame) override;
  void AutoConfigure(const JointFrame& frame) override;

 private:
  float angle_ = 0;
  JointLimits limits_;
  JointMotor motor_;
  // While true, AutoConfigure overwrites referenceAngle_; when false, the stored value is kept.
  bool autoConfigureAngle_ = true;
  // Degrees, this body's angle minus the connected body's; Create converts it to radians.
  float referenceAngle_ = 0;
};

}  // namespace engine
