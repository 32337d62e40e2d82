/*
 * Describes the tool base class; both handles stay out of saved data because the controller fills
 * them while running.
 */
#include "tools/ToolBehaviour.h"

#include "physics/PhysicalBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ToolBehaviour)
void ToolBehaviour::Describe(engine::ClassBuilder<ToolBehaviour>& c) {
  c.Member("ActiveSingleSelected", &ToolBehaviour::ActiveSingleSelected, engine::kMemberNonSerialised);
  c.Member("Rigidbody", &ToolBehaviour::Rigidbody, engine::kMemberNonSerialised);
}

}  // namespace game
