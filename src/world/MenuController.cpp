#include "world/MenuController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(MenuController)
void MenuController::Describe(engine::ClassBuilder<MenuController>&) {}

void MenuController::SetPage(const std::string& page) {
  bool found = false;
  for (engine::GameObject* child : gameObject().children()) found = found || child->name == page;
  if (!found) {
    engine::Log::Warning("Menu page " + page + " does not exist");
    return;
  }
  for (engine::GameObject* child : gameObject().children()) child->SetActive(child->name == page);
  current_ = page;
}

}  // namespace game
