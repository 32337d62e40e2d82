#pragma once
// What the tools read about the pointer and the interface that the world object does not offer
// (yet). Each is one small function so it can move into Global later without touching callers.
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

// Copies the world point under the pointer into Global::mousePosLocal. Global refreshes it every
// physics step once the pointer lives there; until then the tool controller does it, and doing it
// twice gives the same value.
void RefreshPointer(engine::Scene& scene);

// True when the topmost interface element under the pointer is on the "UI" layer and is not a tool
// button (tagged "Tools"): tool buttons never block the world.
bool IsPointerOverUIElement(engine::Scene& scene);
// The pointer is over the interface (or, later, over resize handles).
bool UILock(engine::Scene& scene);

// Whether a dialog box is open. Dialog boxes live elsewhere; whoever owns them installs the query.
bool IsAnyDialogboxOpen();
void SetDialogboxQuery(std::function<bool()> query);

}  // namespace game
