#pragma once
// Start-up for the wires module: makes the wire component classes known by name.
namespace game {
void RegisterWireClasses();
}
