/*
 * Switches between named menu pages by scaling one to full size and the others to zero. OnCreate
 * registers the controller with the scene and shows the first page; later switches come through
 * the static SetPage, which looks the controller up, or through the member one, and end in Show.
 * Show records the current name, which BindView also reads to set a newly bound view.
 */
#include "world/MenuController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/ui/UiElement.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MenuController)
void MenuController::Describe(engine::ClassBuilder<MenuController>& c) {
  c.Member("pages", &MenuController::pages);
  c.Member("ControlPageName", &MenuController::ControlPageName);
}

MenuController* MenuController::main(const engine::Scene& scene) {
  MenuController* c = scene.Service<MenuController>();
  // A controller already being destroyed counts as absent, so callers get null instead.
  return c && !c->IsBeingDestroyed() ? c : nullptr;
}

void MenuController::SetPage(const engine::Scene& scene, const std::string& name) {
  if (MenuController* c = main(scene)) c->SetPage(name);
}

void MenuController::OnCreate() {
  scene().AddService(*this);
  std::vector<engine::GameObject*> list = PageList();
  // Every page must be active, because Show works by scale alone and would leave an inactive one
  // unseen.
  for (engine::GameObject* go : list) go->SetActive(true);
  Show(list.empty() ? nullptr : list.front());
  auto& prefs = engine::Preferences::Main();
  // Written only when missing, so a stored speed survives.
  if (!prefs.HasKey("camMoveSpeed")) prefs.SetFloat("camMoveSpeed", 5);
}

void MenuController::OnDestroyed() {
  // Another controller may have registered since, and its registration has to stay.
  if (scene().Service<MenuController>() == this) scene().RemoveService(*this);
}

std::vector<engine::GameObject*> MenuController::PageList() const {
  std::vector<engine::GameObject*> out;
  if (pages.empty()) return gameObject().children();  // pages made after the controller count too
  for (auto& page : pages)
    if (engine::GameObject* go = page.Get()) out.push_back(go);
  return out;
}

engine::GameObject* MenuController::CurrentPage() const {
  for (engine::GameObject* go : PageList())
    if (go->name == current_) return go;
  return nullptr;
}

void MenuController::BindView(const std::string& page, engine::UiElement* view) {
  views_.emplace_back(page, view);
  if (view) view->visible = page == current_;
}

void MenuController::Show(engine::GameObject* shown) {
  current_ = shown ? shown->name : std::string();
  for (engine::GameObject* go : PageList()) {
    float s = go == shown ? 1.0f : 0.0f;
    go->transform().SetLocalScale({s, s, s});
  }
  for (auto& [name, view] : views_)
    if (view) view->visible = shown && name == current_;
}

void MenuController::SetPage(const std::string& name) {
  for (engine::GameObject* go : PageList())
    if (go->name == name) return Show(go);
  engine::Log::Warning("Can't load page : " + name);
}

}  // namespace game
