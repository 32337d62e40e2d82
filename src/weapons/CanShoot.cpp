/*
 * Registers the common shooter base, which has no members to describe.
 */
#include "weapons/CanShoot.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(CanShoot)
void CanShoot::Describe(engine::ClassBuilder<CanShoot>&) {}

}  // namespace game
