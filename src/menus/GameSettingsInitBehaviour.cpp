/*
 * Registers the component and describes its call counter as non-serialised, so it is runtime state
 * only.
 */
#include "menus/GameSettingsInitBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(GameSettingsInitBehaviour)
void GameSettingsInitBehaviour::Describe(engine::ClassBuilder<GameSettingsInitBehaviour>& c) {
  c.Member("syncs", &GameSettingsInitBehaviour::syncs, engine::kMemberNonSerialised);
}

}  // namespace game
