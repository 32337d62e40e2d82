#pragma once

namespace game {
// Scenario commands for the screen: camera, notify, dialog, pointer and key (docs/scenarios.md).
void RegisterScreenScenarioCommands();
}  // namespace game
