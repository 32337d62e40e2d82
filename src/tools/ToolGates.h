#pragma once
// What the tools ask about the pointer, the interface and dialog boxes, in one place. The world
// object answers where it can; the shared screen-pointer helpers stand in when a scene has none.
#include "platform/Math.h"

namespace engine {
class Input;
class Scene;
}  // namespace engine

namespace game {

// Screen position of the pointer in pixels from the bottom-left corner: the first touch while a
// finger is down, else the mouse.
engine::Vec2 TouchPosition(engine::Scene& scene);
// Screen pixels to the world plane z = 0 and back, through the main camera.
engine::Vec2 ScreenToWorldPoint(engine::Scene& scene, engine::Vec2 screen);
engine::Vec2 WorldToScreen(const engine::Scene& scene, engine::Vec2 world);

// Copies the world point under the pointer into Global::mousePosLocal now, as Global does in every
// physics step.
void RefreshPointer(engine::Scene& scene);

// The pointer is over the interface (not a tool button) or over resize handles.
bool UILock(engine::Scene& scene);
bool IsAnyDialogboxOpen(engine::Scene& scene);

// Ctrl or Shift held with a key pressed this frame. A quick chord can go down and up between two
// frames around the key's press, so a modifier let go this frame still counts.
bool CtrlHeld(const engine::Input& in);
bool ShiftHeld(const engine::Input& in);

}  // namespace game
