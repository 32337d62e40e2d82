/*
 * Lets several kinds of bomb share one "Use" handler, which spawns the explosion named by the
 * template and destroys the casing. The derived kinds add no members of their own and just name
 * the shared base.
 */
#include "weapons/ExplodeOnUseBehaviour.h"

#include "platform/Scene.h"
#include "weapons/ExplosionCreator.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ExplodeOnUseBehaviour)
void ExplodeOnUseBehaviour::Describe(engine::ClassBuilder<ExplodeOnUseBehaviour>& c) {
  c.Member("Explosion", &ExplodeOnUseBehaviour::Explosion);
  c.Handle(msg::Use, &ExplodeOnUseBehaviour::OnUse);
}

SANDBOX_DEFINE_COMPONENT(AtomBombBehaviour)
void AtomBombBehaviour::Describe(engine::ClassBuilder<AtomBombBehaviour>& c) {
  c.Base<ExplodeOnUseBehaviour>();
}

SANDBOX_DEFINE_COMPONENT(SeismicChargeBehaviour)
void SeismicChargeBehaviour::Describe(engine::ClassBuilder<SeismicChargeBehaviour>& c) {
  c.Base<ExplodeOnUseBehaviour>();
}

void ExplodeOnUseBehaviour::OnUse() {
  if (used_ || IsBeingDestroyed() || gameObject().IsBeingDestroyed()) return;
  // Set before the spawn, so that another "Use" arriving during that call or before the removal
  // does nothing.
  used_ = true;
  ExplosionCreator::Spawn(scene(), Explosion.c_str(), transform().position().xy());
  scene().Destroy(&gameObject());
}

}  // namespace game
