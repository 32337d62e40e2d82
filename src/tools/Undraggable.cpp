/*
 * Registers a component without members: its presence is the whole message.
 */
#include "tools/Undraggable.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(Undraggable)
void Undraggable::Describe(engine::ClassBuilder<Undraggable>&) {}

}  // namespace game
