#pragma once
// Start-up for the logic devices: makes their component classes known by name, and gives scripts
// a finger for push buttons (button <object> press|release).
namespace game {
void RegisterCircuitryClasses();
}
