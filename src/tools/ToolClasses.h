#pragma once
// Start-up of the tools module: makes its component classes known by name and adds its scenario
// commands (tool, use, rotate).

namespace game {

void RegisterToolClasses();
void RegisterToolScenarioCommands();  // also done by RegisterToolClasses

}  // namespace game
