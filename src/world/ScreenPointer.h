#pragma once
// Where the pointer is for world input, and whether the interface holds it: the few questions the
// camera and the other world-input components ask before they act on a touch.
#include "platform/Math.h"

namespace engine {
class Scene;
}

namespace game {

// The first touch's position when a finger (or the mouse standing in for one) is down, else the
// mouse position; pixels from the bottom-left corner.
engine::Vec2 PointerScreenPosition(engine::Scene& scene);
// The world point on the plane z = 0 under a screen point, through the main camera.
engine::Vec3 ScreenToWorld(engine::Scene& scene, engine::Vec2 screen);
// The interface lock (the world object's, when there is one), else from the ray cast: the first element under
// the pointer is on the layer "UI" and is not a tool button (tag "Tools"), which never blocks the world.
bool IsPointerOverUIElement(engine::Scene& scene);
// A dialog box is open or an interface panel blocks world input.
bool WorldInputBlocked(engine::Scene& scene);

}  // namespace game
