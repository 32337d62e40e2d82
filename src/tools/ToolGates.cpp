#include "tools/ToolGates.h"

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "world/DialogBox.h"
#include "world/Global.h"
#include "world/ScreenPointer.h"

namespace game {

using engine::Vec2;

Vec2 TouchPosition(engine::Scene& scene) {
  if (Global* g = Global::main()) return g->TouchPosition().xy();
  return PointerScreenPosition(scene);
}

Vec2 ScreenToWorldPoint(engine::Scene& scene, Vec2 screen) { return ScreenToWorld(scene, screen).xy(); }

Vec2 WorldToScreen(Vec2 world) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return world;
  return cam->WorldToScreenPoint(engine::Vec3(world.x, world.y, 0)).xy();
}

void RefreshPointer(engine::Scene& scene) {
  if (Global* g = Global::main()) g->mousePosLocal = ScreenToWorld(scene, TouchPosition(scene));
}

bool UILock(engine::Scene& scene) { return IsPointerOverUIElement(scene); }

bool IsAnyDialogboxOpen() { return DialogBox::IsAnyDialogboxOpen(); }

}  // namespace game
