#pragma once
// Start-up of the tools module: makes its component classes known by name and adds its scenario
// commands (tool, use, rotate, wire).

namespace game {

void RegisterToolClasses();
void RegisterToolScenarioCommands();  // also done by RegisterToolClasses
void RegisterWireScenarioCommands();  // wire, unwire; also done by RegisterToolClasses

}  // namespace game
