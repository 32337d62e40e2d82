/*
 * Registers the rod; its single segment leaves CalculateParabola only the two exact ends.
 */
#include "wires/RigidWireBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(RigidWireBehaviour)
void RigidWireBehaviour::Describe(engine::ClassBuilder<RigidWireBehaviour>& c) {
  c.Base<DistanceJointWireBehaviour>();
}

}  // namespace game
