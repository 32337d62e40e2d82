/*
 * Levels charge between the wire's two ends and then colours the line by what its own end holds.
 * Only the receiver is written: the source keeps its charge, so the total is not conserved.
 */
#include "wires/EnergyWireBehaviour.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(EnergyWireBehaviour)
void EnergyWireBehaviour::Describe(engine::ClassBuilder<EnergyWireBehaviour>& c) {
  c.Base<DistanceJointWireBehaviour>();
}

void EnergyWireBehaviour::Tick() {
  PhysicalBehaviour* own = physicalBehaviour.Get();
  PhysicalBehaviour* other = otherPhysicalBehaviour.Get();
  if (!own || !other || !isBuilt()) return;
  float a = own->GetChargeWithWireResistance();
  float b = other->GetChargeWithWireResistance();
  // Equal values make the own end the receiver.
  PhysicalBehaviour& receiver = a > b ? *other : *own;
  PhysicalBehaviour& source = a > b ? *own : *other;
  // From 0 towards a source at 1 the receiver goes to 0.89, then 0.9879. The gap is measured from
  // the receiver's plain charge, not its value with wire resistance.
  receiver.SetCharge(receiver.Charge() +
                     (source.GetChargeWithWireResistance() - receiver.Charge()) * TransferRate);

  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  // Read again, since the own end may just have received charge.
  float carried = own->GetChargeWithWireResistance();
  if (carried > 0.001f) {
    constexpr engine::Color cyan{0, 1, 1, 1};
    // Separate draws let the two ends flicker independently; a draw of 0.6 at charge 0.5 blends
    // 0.3 of the way to cyan.
    line->startColor = engine::Color::Lerp(WireColor, cyan, scene().random().Value() * carried);
    line->endColor = engine::Color::Lerp(WireColor, cyan, scene().random().Value() * carried);
  } else {
    // Clears the last flicker once the charge has gone.
    line->SetColor(WireColor);
  }
}

}  // namespace game
