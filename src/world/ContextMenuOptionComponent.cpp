/*
 * Turns the actions that component classes declare into menu buttons and merges the buttons of a
 * selection. AllButtons scans the object's components on each request, has ButtonFor convert the
 * new ones and keeps the result in Buttons, while declared_ remembers which are done.
 * ContextMenuOptionsAccess creates the list component on demand.
 */
#include "world/ContextMenuOptionComponent.h"

#include <algorithm>
#include <unordered_map>

#include "platform/GameObject.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ContextMenuOptionComponent)
void ContextMenuOptionComponent::Describe(engine::ClassBuilder<ContextMenuOptionComponent>&) {}

std::vector<ContextMenuButton>& ContextMenuOptionComponent::AllButtons() {
  for (const auto& owned : gameObject().components()) {
    engine::Component* c = owned.get();
    const auto& actions = c->GetClass().actions();
    // Skipping components already in declared_ is what keeps the buttons from doubling each time
    // the list is asked for.
    if (actions.empty() || std::find(declared_.begin(), declared_.end(), c) != declared_.end()) continue;
    declared_.emplace_back(c);
    for (const engine::ActionInfo& a : actions) Buttons.push_back(ButtonFor(a, *c));
  }
  return Buttons;
}

ContextMenuOptionComponent* ContextMenuOptionsAccess::Find() const {
  return owner_->gameObject().GetComponent<ContextMenuOptionComponent>();
}

ContextMenuOptionComponent* ContextMenuOptionsAccess::Get() const {
  // A list that exists is returned even while the object is going; only making a new one is
  // refused then.
  if (ContextMenuOptionComponent* made = Find()) return made;
  engine::GameObject& go = owner_->gameObject();
  if (go.IsBeingDestroyed() || owner_->IsBeingDestroyed()) return nullptr;
  return go.AddComponent<ContextMenuOptionComponent>();
}

ContextMenuButton ButtonFor(const engine::ActionInfo& action, engine::Component& component) {
  engine::Handle<engine::Component> self(&component);
  // The closures copy what they need out of the action, so the button does not rely on that
  // reference afterwards.
  ContextMenuButton b(
      [self, condition = action.condition] {
        engine::Component* c = self.Get();
        return c && (!condition || condition(*c));
      },
      action.identity,
      [self, label = action.label] {
        engine::Component* c = self.Get();
        return c && label ? label(*c) : std::string();
      },
      action.description,
      [self, run = action.run] {
        if (engine::Component* c = self.Get(); c && run) run(*c);
      });
  // The constructor has put the description here; the action's own text replaces it.
  b.LabelWhenMultipleAreSelected = action.labelWhenSeveral;
  b.Icon = action.icon;
  return b;
}

// The pointer leads into Buttons, so it holds only until that list next grows.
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
      // With three wires selected, the first "deleteWires" button is copied and the other two add
      // their action to it, so one press runs all three.
      m.Actions.insert(m.Actions.end(), b.Actions.begin(), b.Actions.end());
      // Set only from the second button on, so an identity that appears once keeps its own live
      // label.
      m.LabelGetter = [label = b.LabelWhenMultipleAreSelected] { return label; };
      continue;
    }
    // Read before the append, the size is the new button's index. An index stays right when merged
    // moves its elements, which a pointer would not.
    at.emplace(b.Identity, merged.size());
    // This constructor gives a condition that is always true, so the original one, already asked
    // above, is not carried over.
    merged.emplace_back(b.Identity, ContextMenuButton::LabelSource(b.LabelGetter), b.Description,
                        ContextMenuButton::ActionSource(b.Actions));
    merged.back().Icon = b.Icon;
  }
  return merged;
}

}  // namespace game
