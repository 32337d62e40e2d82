/*
 * Helpers shared by the logic devices, holding no state of their own; Phys alone writes to what it
 * is given, filling the caller's handle.
 */
#include "circuitry/DeviceCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "world/Global.h"

namespace game::device {

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

bool Approximately(float a, float b) {
  // The bound scales with the values: near 100 it is about 0.0001. The tiny floor matters when
  // both are zero, since the strict comparison below would otherwise fail for equal values.
  const float bound =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < bound;
}

bool WorldHalted(const engine::Scene& scene) {
  const Global* g = Global::main(scene);
  return g && (g->Paused() || g->pausedMenu);
}

PhysicalBehaviour* Phys(engine::Component& device, engine::Handle<PhysicalBehaviour>& slot) {
  if (PhysicalBehaviour* p = slot.Get()) return p;
  PhysicalBehaviour* p = device.gameObject().GetComponent<PhysicalBehaviour>();
  // Remembered in the caller's slot, so later calls skip the component search.
  if (p) slot = engine::Handle<PhysicalBehaviour>(p);
  return p;
}

void SendToSelf(engine::Component& device, const engine::Message<ActivationPropagation>& message,
                const ActivationPropagation& record) {
  device.gameObject().SendMessage(message, record);
}

}  // namespace game::device
