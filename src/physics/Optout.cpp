/*
 * Defines three marker components with nothing to describe: each Describe is empty, so only their
 * presence on an object counts.
 */
#include "physics/Optout.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(Optout)
void Optout::Describe(engine::ClassBuilder<Optout>&) {}

SANDBOX_DEFINE_COMPONENT(Undraggable)
void Undraggable::Describe(engine::ClassBuilder<Undraggable>&) {}

SANDBOX_DEFINE_COMPONENT(Unduplicatable)
void Unduplicatable::Describe(engine::ClassBuilder<Unduplicatable>&) {}

}  // namespace game
