/*
 * Gathers the registration of the whole game behind one function, which calls each module's own
 * register function in turn. The engine's render, physics and audio classes come first, then the
 * world, and the game's other modules after it. World and screen also add their scenario commands
 * here, each right after its own classes.
 */
#include "screen/GameClasses.h"

#include "bodies/BodiesClasses.h"
#include "catalog/CatalogControls.h"
#include "circuitry/CircuitryClasses.h"
#include "contraptions/ContraptionStore.h"
#include "menus/MenusClasses.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderClasses.h"
#include "screen/ScreenClasses.h"
#include "screen/ScreenScenarioCommands.h"
#include "tools/ToolClasses.h"
#include "weapons/WeaponClasses.h"
#include "wires/WireClasses.h"
#include "world/Global.h"

namespace game {

void RegisterGameClasses() {
  engine::RegisterRenderClasses();
  engine::RegisterPhysicsClasses();
  engine::RegisterAudioClasses();
  RegisterWorldClasses();
  RegisterWorldScenarioCommands();
  RegisterPhysicsGameClasses();
  RegisterBodiesClasses();
  RegisterWeaponClasses();
  RegisterWireClasses();
  RegisterCircuitryClasses();
  RegisterScreenClasses();
  RegisterScreenScenarioCommands();
  RegisterCatalogClasses();
  RegisterToolClasses();
  RegisterMenuClasses();
  RegisterContraptionClasses();
}

}  // namespace game
