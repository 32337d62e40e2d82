/*
 * Starts a sequence in OnStart that waits for Lifetime and then destroys the object.
 */
#include "world/TimedRemovalBehaviour.h"

#include "platform/Scene.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(TimedRemovalBehaviour)
void TimedRemovalBehaviour::Describe(engine::ClassBuilder<TimedRemovalBehaviour>& c) {
  c.Member("Lifetime", &TimedRemovalBehaviour::Lifetime);
}

void TimedRemovalBehaviour::OnStart() { StartSequence(RemoveLater()); }

engine::Sequence TimedRemovalBehaviour::RemoveLater() {
  co_await engine::Seconds(Lifetime);
  // Takes the whole object, not just this component.
  scene().Destroy(&gameObject());
}

}  // namespace game
