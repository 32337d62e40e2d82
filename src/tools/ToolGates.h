#pragma once
// What the tools read about the pointer, the interface and dialog boxes, in one place: the world
// object answers where it can, and these stand in when a scene (a test, a thumbnail) has none.
#include <functional>

#include "platform/Math.h"

namespace engine {
class Scene;
}

namespace game {

// Screen position of the pointer in pixels from the bottom-left corner: the first touch while a
// finger is down, else the mouse.
engine::Vec2 TouchPosition(engine::Scene& scene);

// The world point on the plane z = 0 under a screen point, through the main camera. Without a
// camera the screen point itself is returned.
engine::Vec3 ScreenToWorld(engine::Vec2 screen);
engine::Vec2 WorldToScreen(engine::Vec2 world);

// Copies the world point under the pointer into Global::mousePosLocal now, as Global does in every
// physics step.
void RefreshPointer(engine::Scene& scene);

// True when the topmost interface element under the pointer is on the "UI" layer and is not a tool
// button (tagged "Tools"): tool buttons never block the world.
bool IsPointerOverUIElement(engine::Scene& scene);
// The pointer is over the interface or over resize handles.
bool UILock(engine::Scene& scene);

// Whether a dialog box is open. Dialog boxes are not written yet: their owner installs the query.
bool IsAnyDialogboxOpen();
void SetDialogboxQuery(std::function<bool()> query);

}  // namespace game
