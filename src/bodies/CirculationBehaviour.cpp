#include "bodies/CirculationBehaviour.h"

#include "bodies/LimbBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(CirculationBehaviour)

void CirculationBehaviour::Describe(engine::ClassBuilder<CirculationBehaviour>& c) {
  c.Member("Limb", &CirculationBehaviour::Limb, engine::kMemberSkip);
  c.Member("Source", &CirculationBehaviour::Source);
  c.Member("IsPump", &CirculationBehaviour::IsPump);
  c.Member("IsDisconnected", &CirculationBehaviour::IsDisconnected);
  c.Member("WasInitiallyPumping", &CirculationBehaviour::WasInitiallyPumping, engine::kMemberNonSerialised);
  c.Member("BloodAmount", &CirculationBehaviour::BloodAmount);
  c.Member("BloodFlow", &CirculationBehaviour::BloodFlow);
}

void CirculationBehaviour::OnCreate() {
  BloodAmount = 1;
  BloodFlow = 1;
  WasInitiallyPumping = IsPump;
}

}  // namespace game
