/*
 * Keeps the break of one joint as a described member. The break event sets it, and a helper that
 * starts with it already set destroys its joint.
 */
#include "contraptions/JointSerialisationHelper.h"

#include "platform/Scene.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsEvents.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(JointSerialisationHelper)
void JointSerialisationHelper::Describe(engine::ClassBuilder<JointSerialisationHelper>& c) {
  c.Member("Joint", &JointSerialisationHelper::Joint);
  c.Member("Broken", &JointSerialisationHelper::Broken);
  c.On<engine::JointBroken>(&JointSerialisationHelper::OnJointBroken);
}

void JointSerialisationHelper::SetJoint() {
  if (!Joint) Joint = gameObject().GetComponent<engine::Joint2D>();
}

void JointSerialisationHelper::OnStart() {
  if (Broken && Joint) scene().Destroy(Joint.Get());
}

void JointSerialisationHelper::OnJointBroken(engine::Joint2D& joint) {
  // Another joint on the same object can break too; only the one held here counts.
  if (&joint == Joint.Get()) Broken = true;
}

}  // namespace game
