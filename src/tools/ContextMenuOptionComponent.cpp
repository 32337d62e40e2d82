/*
 * Builds an object's menu buttons when they are first asked for, and merges those of a whole
 * selection by identity into single buttons that act on all the objects offering them.
 */
#include "tools/ContextMenuOptionComponent.h"

#include <unordered_map>

namespace game {

SANDBOX_DEFINE_COMPONENT(ContextMenuOptionComponent)
void ContextMenuOptionComponent::Describe(engine::ClassBuilder<ContextMenuOptionComponent>&) {}

std::vector<ContextMenuButton>& ContextMenuOptionComponent::AllButtons() {
  if (!makers_.empty()) {
    // Moved out before the calls, so that each maker runs once and one that registers another does
    // not disturb this loop.
    std::vector<Maker> makers = std::move(makers_);
    makers_.clear();
    for (Maker& m : makers) m(Buttons);
  }
  return Buttons;
}

const ContextMenuButton* ContextMenuOptionComponent::Find(const std::string& identity) {
  for (auto& b : AllButtons())
    if (b.Identity == identity) return &b;
  return nullptr;
}

std::vector<ContextMenuButton> MergeButtons(const std::vector<ContextMenuButton>& buttons) {
  std::vector<ContextMenuButton> merged;
  std::unordered_map<std::string, size_t> at;
  for (const ContextMenuButton& b : buttons) {
    if (!b.Offered()) continue;
    if (auto it = at.find(b.Identity); it != at.end()) {
      ContextMenuButton& m = merged[it->second];
      m.Actions.insert(m.Actions.end(), b.Actions.begin(), b.Actions.end());
      // From the second match on the plural label applies: three objects offering one identity
      // give one button with all their actions.
      m.LabelGetter = [label = b.LabelWhenMultipleAreSelected] { return label; };
      continue;
    }
    at.emplace(b.Identity, merged.size());
    merged.emplace_back(b.Identity, ContextMenuButton::LabelSource(b.LabelGetter), b.Description,
                        ContextMenuButton::ActionSource(b.Actions));
  }
  return merged;
}

}  // namespace game
