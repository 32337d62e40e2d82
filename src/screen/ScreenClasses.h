#pragma once

namespace game {
// Makes the camera, notification, dialog and status bar components known to the registry.
void RegisterScreenClasses();
}  // namespace game
