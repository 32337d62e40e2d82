/*
 * Registers the cable, which takes its joint handling and drawing from FixedJointWireBehaviour.
 */
#include "wires/FixedCableBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FixedCableBehaviour)
void FixedCableBehaviour::Describe(engine::ClassBuilder<FixedCableBehaviour>& c) {
  c.Base<FixedJointWireBehaviour>();
}

}  // namespace game
