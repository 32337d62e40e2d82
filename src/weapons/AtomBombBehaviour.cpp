/*
 * Answers "Use" by spawning the explosion at the bomb's position and then destroying the bomb's
 * object. The destroy mark left by the first use makes a repeat return early.
 */
#include "weapons/AtomBombBehaviour.h"

#include "platform/Scene.h"
#include "weapons/ExplosionCreator.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(AtomBombBehaviour)
void AtomBombBehaviour::Describe(engine::ClassBuilder<AtomBombBehaviour>& c) {
  c.Member("Explosion", &AtomBombBehaviour::Explosion);
  c.Handle("Use", &AtomBombBehaviour::OnUse);
}

void AtomBombBehaviour::OnUse() {
  if (IsBeingDestroyed() || gameObject().IsBeingDestroyed()) return;  // used twice in one frame
  ExplosionCreator::Spawn(scene(), Explosion.c_str(), transform().position().xy());
  scene().Destroy(&gameObject());
}

}  // namespace game
