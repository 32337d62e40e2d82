/*
 * Registers the skin component's fields with the engine: the two progress values as ordinary
 * members, the limb handle as a skipped one.
 */
#include "bodies/SkinMaterialHandler.h"

#include "bodies/LimbBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(SkinMaterialHandler)

void SkinMaterialHandler::Describe(engine::ClassBuilder<SkinMaterialHandler>& c) {
  c.Member("limb", &SkinMaterialHandler::limb, engine::kMemberSkip);
  c.Member("rottenProgress", &SkinMaterialHandler::rottenProgress);
  c.Member("acidProgress", &SkinMaterialHandler::acidProgress);
}

}  // namespace game
