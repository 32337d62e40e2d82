#pragma once
// On templates with a breakable joint: remembers that the joint broke, so a snapshot taken
// after the break rebuilds without it (the rebuilt joint is removed before its first frame).
#include "platform/ComponentClass.h"

namespace engine {
class Joint2D;
}

namespace game {

class JointSerialisationHelper : public engine::Component {
  SANDBOX_COMPONENT(JointSerialisationHelper)
 public:
  engine::Handle<engine::Joint2D> Joint;
  bool Broken = false;

  // Takes the object's first joint when none is named.
  void SetJoint();
  void OnCreate() override { SetJoint(); }
  void OnStart() override;
  void OnJointBroken(engine::Joint2D& joint);
};

}  // namespace game
