#pragma once
// Start-up for the weapons module: makes its component classes known by name and lets
// scenarios send shots.
namespace game {
void RegisterWeaponClasses();
}
