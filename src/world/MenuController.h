#pragma once
// Menu pages: one page object shown at a time, by name. Hidden pages are scaled to nothing, not
// deactivated, so their components keep running. A page may have an interface element that is
// shown exactly while it is the current page.
#include <string>
#include <utility>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Scene;
class UiElement;
}  // namespace engine

namespace game {

class MenuController : public engine::Component {
  SANDBOX_COMPONENT(MenuController)
 public:
  // The pages, the first one the start page; the object's children when left empty.
  std::vector<engine::Handle<engine::GameObject>> pages;
  std::string ControlPageName;  // set on the scene object; nothing reads it

  static MenuController* main(const engine::Scene& scene);
  // Shows the page of that name on the scene's controller; nothing without one.
  static void SetPage(const engine::Scene& scene, const std::string& name);
  // Shows the first page whose object is named exactly `name`; else warns and keeps the current.
  void SetPage(const std::string& name);
  const std::string& currentPage() const { return current_; }
  engine::GameObject* CurrentPage() const;
  // The interface element shown while `page` is the current page.
  void BindView(const std::string& page, engine::UiElement* view);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Show(engine::GameObject* page);
  std::vector<engine::GameObject*> PageList() const;
  std::string current_;
  std::vector<std::pair<std::string, engine::UiElement*>> views_;
};

}  // namespace game
