#include "tools/ContextMenuOptionComponent.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ContextMenuOptionComponent)
void ContextMenuOptionComponent::Describe(engine::ClassBuilder<ContextMenuOptionComponent>&) {}

const ContextMenuButton* ContextMenuOptionComponent::Find(const std::string& identity) const {
  for (auto& b : Buttons)
    if (b.Identity == identity) return &b;
  return nullptr;
}

}  // namespace game
