/*
 * Answers the tools' questions about the pointer, the interface and the modifier keys by passing
 * them to the world object, the main camera or the shared helpers. Nothing is kept between calls:
 * Global and the camera are looked up in the scene each time.
 */
#include "tools/ToolGates.h"

#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "world/DialogBox.h"
#include "world/Global.h"
#include "world/ScreenPointer.h"

namespace game {

using engine::Vec2;

Vec2 TouchPosition(engine::Scene& scene) {
  if (Global* g = Global::main(scene)) return g->TouchPosition().xy();
  return PointerScreenPosition(scene);
}

Vec2 ScreenToWorldPoint(engine::Scene& scene, Vec2 screen) { return ScreenToWorld(scene, screen).xy(); }

Vec2 WorldToScreen(const engine::Scene& scene, Vec2 world) {
  engine::Camera* cam = engine::Camera::Main(scene);
  // With no main camera the point comes back unconverted: (3, 2) in gives (3, 2) out.
  if (!cam) return world;
  return cam->WorldToScreenPoint(engine::Vec3(world.x, world.y, 0)).xy();
}

void RefreshPointer(engine::Scene& scene) {
  // Without a Global there is nowhere to store the point, so the call does nothing.
  if (Global* g = Global::main(scene)) g->mousePosLocal = ScreenToWorld(scene, TouchPosition(scene));
}

bool UILock(engine::Scene& scene) { return IsPointerOverUIElement(scene); }

bool IsAnyDialogboxOpen(engine::Scene& scene) { return DialogBox::IsAnyDialogboxOpen(scene); }

namespace {
bool Held(const engine::Input& in, engine::Key k) { return in.GetKey(k) || in.GetKeyUp(k); }
}  // namespace

bool CtrlHeld(const engine::Input& in) {
  return Held(in, engine::Key::LeftControl) || Held(in, engine::Key::RightControl);
}

bool ShiftHeld(const engine::Input& in) {
  return Held(in, engine::Key::LeftShift) || Held(in, engine::Key::RightShift);
}

}  // namespace game
