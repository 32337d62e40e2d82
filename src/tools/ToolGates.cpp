#include "tools/ToolGates.h"

#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "world/Global.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
std::function<bool()>& dialogQuery() {
  static std::function<bool()> q;
  return q;
}
}  // namespace

Vec2 TouchPosition(engine::Scene& scene) {
  if (Global* g = Global::main()) return g->TouchPosition().xy();
  auto& in = scene.System<engine::Input>();
  return in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition();
}

Vec3 ScreenToWorld(Vec2 screen) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return Vec3(screen.x, screen.y, 0);
  Vec3 w = cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, -cam->transform().position().z));
  return Vec3(w.x, w.y, 0);
}

Vec2 WorldToScreen(Vec2 world) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return world;
  return cam->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy();
}

void RefreshPointer(engine::Scene& scene) {
  if (Global* g = Global::main()) g->mousePosLocal = ScreenToWorld(TouchPosition(scene));
}

bool IsPointerOverUIElement(engine::Scene& scene) {
  if (Global* g = Global::main()) return g->IsPointerOverUIElement();
  auto* ui = scene.FindSystem<engine::UiSystem>();
  if (!ui) return false;
  // Input counts pixels up from the bottom, the interface down from the top.
  Vec2 p = TouchPosition(scene);
  engine::UiRaycastHit hit = ui->Raycast({p.x, ui->screenSize().y - p.y});
  return hit && hit.layer == engine::Layers::NameToLayer("UI") && hit.tag != "Tools";
}

bool UILock(engine::Scene& scene) {
  if (Global* g = Global::main()) return g->UILock();
  return IsPointerOverUIElement(scene);
}

bool IsAnyDialogboxOpen() {
  auto& q = dialogQuery();
  return q && q();
}

void SetDialogboxQuery(std::function<bool()> query) { dialogQuery() = std::move(query); }

}  // namespace game
