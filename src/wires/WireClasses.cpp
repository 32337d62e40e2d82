/*
 * Calls StaticClass on the wire base, the two joint bases and the concrete kinds, for the
 * registration this has as its effect; the results are not used.
 */
#include "wires/WireClasses.h"

#include "wires/EnergyWireBehaviour.h"
#include "wires/FixedCableBehaviour.h"
#include "wires/RigidWireBehaviour.h"
#include "wires/SteelBindingBehaviour.h"
#include "wires/UseWireBehaviour.h"
#include "wires/WoodStrutBehaviour.h"

namespace game {

// A new kind of wire needs its own line here.
void RegisterWireClasses() {
  WireBehaviour::StaticClass();
  DistanceJointWireBehaviour::StaticClass();
  FixedJointWireBehaviour::StaticClass();
  EnergyWireBehaviour::StaticClass();
  UseWireBehaviour::StaticClass();
  RigidWireBehaviour::StaticClass();
  WoodStrutBehaviour::StaticClass();
  SteelBindingBehaviour::StaticClass();
  FixedCableBehaviour::StaticClass();
}

}  // namespace game
