#pragma once
// Small pieces every logic device shares: the numbers in its menu labels, the float comparison
// its buttons use, and whether the world stands still (paused, or the pause menu open).
#include <string>

#include "world/Messages.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

namespace device {

// 75 as "75", 0.5 as "0.5", 0.0625 as "0.0625": at most seven significant digits, no padding.
std::string Number(float v);
// |a - b| below a millionth of the larger, or below a few of the smallest floats.
bool Approximately(float a, float b);
// The simulation is paused or the pause menu is open.
bool WorldHalted(const engine::Scene& scene);
// The physical object a device works through: the one set in the template, else its object's.
PhysicalBehaviour* Phys(engine::Component& device, engine::Handle<PhysicalBehaviour>& slot);
// A signal sent to the device's own object (its outgoing wires pass it on).
void SendToSelf(engine::Component& device, const engine::Message<ActivationPropagation>& message,
                const ActivationPropagation& record = {});

}  // namespace device
}  // namespace game
