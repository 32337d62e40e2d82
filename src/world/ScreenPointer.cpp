/*
 * Answers where the pointer is and whether the interface holds it, from the scene's input, cameras
 * and interface. Each function looks up what it needs on every call and falls back to zero or
 * false when that is missing, so nothing is kept between calls.
 */
#include "world/ScreenPointer.h"

#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "world/DialogBox.h"
#include "world/Global.h"

namespace game {

using engine::Vec2;

Vec2 PointerScreenPosition(engine::Scene& scene) {
  auto* in = scene.FindSystem<engine::Input>();
  if (!in) return {};
  return in->touchCount() > 0 ? in->GetTouch(0).position : in->mousePosition();
}

engine::Vec3 ScreenToWorld(engine::Scene& scene, Vec2 screen) {
  engine::Camera* cam = nullptr;
  // The last camera tagged MainCamera wins; without one, any camera will do.
  for (auto* c : scene.FindObjectsOfType<engine::Camera>())
    if (c->gameObject().tag == "MainCamera") cam = c;
  if (!cam) cam = scene.FindObjectOfType<engine::Camera>();
  if (!cam) return {};
  float z = cam->transform().position().z;
  // The negated z is the distance to the plane z = 0 for a camera looking along +z: at z = -10 the
  // depth is 10.
  engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, -z});
  return {w.x, w.y, 0};
}

bool IsPointerOverUIElement(engine::Scene& scene) {
  // The world object's lock also knows the resize handles.
  if (Global* g = Global::main(scene); g && &g->scene() == &scene) return g->UILock();
  auto* ui = scene.FindSystem<engine::UiSystem>();
  if (!ui) return false;
  auto canvases = ui->canvases();
  if (canvases.empty()) return false;
  // The interface counts pixels from the top, the input from the bottom.
  Vec2 p = PointerScreenPosition(scene);
  float h = canvases.front()->screenSize().y;
  // On a screen 1080 high, 100 from the bottom becomes 980 from the top.
  engine::UiRaycastHit hit = ui->Raycast({p.x, h - p.y});
  int uiLayer = engine::Layers::NameToLayer("UI");
  if (uiLayer < 0) uiLayer = 5;
  return hit && hit.layer == uiLayer && hit.tag != "Tools";
}

bool WorldInputBlocked(engine::Scene& scene) {
  const Global* g = Global::main(scene);
  return DialogBox::IsAnyDialogboxOpen(scene) || (g && g->ActiveUiBlock());
}

}  // namespace game
