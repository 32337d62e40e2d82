/*
 * Registers the grip component's two members with the engine, and marks isHolding as not
 * serialised while CurrentlyHolding carries no flag.
 */
#include "bodies/GripBehaviour.h"

#include "physics/PhysicalBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(GripBehaviour)

void GripBehaviour::Describe(engine::ClassBuilder<GripBehaviour>& c) {
  c.Member("CurrentlyHolding", &GripBehaviour::CurrentlyHolding);
  c.Member("isHolding", &GripBehaviour::isHolding, engine::kMemberNonSerialised);
}

}  // namespace game
