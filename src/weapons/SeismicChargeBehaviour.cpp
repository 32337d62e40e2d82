/*
 * On "Use", spawns the configured explosion template at the bomb's position and then destroys the
 * bomb; the explosion is a separate object, so it outlives the casing.
 */
#include "weapons/SeismicChargeBehaviour.h"

#include "platform/Scene.h"
#include "weapons/ExplosionCreator.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(SeismicChargeBehaviour)
void SeismicChargeBehaviour::Describe(engine::ClassBuilder<SeismicChargeBehaviour>& c) {
  c.Member("Explosion", &SeismicChargeBehaviour::Explosion);
  c.Handle("Use", &SeismicChargeBehaviour::OnUse);
}

void SeismicChargeBehaviour::OnUse() {
  if (IsBeingDestroyed() || gameObject().IsBeingDestroyed()) return;  // used twice in one frame
  ExplosionCreator::Spawn(scene(), Explosion.c_str(), transform().position().xy());
  scene().Destroy(&gameObject());
}

}  // namespace game
