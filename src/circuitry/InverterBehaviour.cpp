/*
 * Use only flips Activated; the physics step then writes the matching sign to the object's
 * EnergyWireResistance, and does so every step, so a value set elsewhere does not last.
 */
#include "circuitry/InverterBehaviour.h"

#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(InverterBehaviour)
void InverterBehaviour::Describe(engine::ClassBuilder<InverterBehaviour>& c) {
  c.Member("phys", &InverterBehaviour::phys);
  c.Member("Activated", &InverterBehaviour::Activated);
  c.Handle(msg::Use, &InverterBehaviour::OnUse);
}

void InverterBehaviour::OnPhysicsStep() {
  if (PhysicalBehaviour* p = device::Phys(*this, phys)) p->EnergyWireResistance = Activated ? -1.0f : 1.0f;
}

}  // namespace game
