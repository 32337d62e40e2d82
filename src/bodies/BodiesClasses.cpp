/*
 * Asks each living-body component for its static class, which is what makes the class known by
 * name; a new component type of this folder needs its own line in the list.
 */
#include "bodies/BodiesClasses.h"

#include "bodies/AliveBehaviour.h"
#include "bodies/BleedingParticleBehaviour.h"
#include "bodies/CirculationBehaviour.h"
#include "bodies/GripBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "bodies/LimbStatusBehaviour.h"
#include "bodies/PersonBehaviour.h"
#include "bodies/SkinMaterialHandler.h"

namespace game {

void RegisterBodiesClasses() {
  AliveBehaviour::StaticClass();
  PersonBehaviour::StaticClass();
  LimbBehaviour::StaticClass();
  LimbStatusBehaviour::StaticClass();
  CirculationBehaviour::StaticClass();
  BleedingParticleBehaviour::StaticClass();
  SkinMaterialHandler::StaticClass();
  GripBehaviour::StaticClass();
}

}  // namespace game
