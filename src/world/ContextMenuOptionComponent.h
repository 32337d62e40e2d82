#pragma once
// The buttons an object offers in the context menu. A component class declares its buttons as
// actions in its Describe (engine::ActionInfo), so any layer can offer them without knowing the
// menu; code that makes buttons at run time appends them to Buttons. The context menu gathers
// them from the selected objects and merges those of one identity into one button that acts on
// all of them.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ComponentClass.h"

namespace game {

struct ContextMenuButton {
  using LabelFunction = std::function<std::string()>;
  using ActionList = std::vector<std::function<void()>>;

  // A label: fixed text, or a function asked every frame while the button shows (live values).
  struct LabelSource {
    LabelFunction get;
    LabelSource(const char* text) : get([t = std::string(text)] { return t; }) {}
    LabelSource(std::string text) : get([t = std::move(text)] { return t; }) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<std::string, F&>>>
    LabelSource(F f) : get(std::move(f)) {}
  };
  // One callback or a list of them, run in order when the button is pressed.
  struct ActionSource {
    ActionList list;
    ActionSource(ActionList l) : list(std::move(l)) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&>>>
    ActionSource(F f) : list{std::function<void()>(std::move(f))} {}
  };

  LabelFunction LabelGetter;
  std::function<bool()> Condition;  // asked once, when the menu opens
  ActionList Actions;
  std::string Description;                   // the tooltip
  std::string LabelWhenMultipleAreSelected;  // the label of a merged button: always Description
  std::string Identity;                      // buttons of one identity merge across a selection
  std::string Icon;                          // a sprite name; empty for none

  ContextMenuButton() = default;
  ContextMenuButton(std::string identity, LabelSource label, std::string desc, ActionSource actions)
      : ContextMenuButton([] { return true; }, std::move(identity), std::move(label), std::move(desc),
                          std::move(actions)) {}
  ContextMenuButton(std::function<bool()> condition, std::string identity, LabelSource label,
                    std::string desc, ActionSource actions)
      : LabelGetter(std::move(label.get)),
        Condition(std::move(condition)),
        Actions(std::move(actions.list)),
        Description(desc),
        LabelWhenMultipleAreSelected(std::move(desc)),
        Identity(std::move(identity)) {}

  std::string LabelNow() const { return LabelGetter ? LabelGetter() : std::string(); }
  bool Offered() const { return !Condition || Condition(); }
  void Press() const {
    for (auto& a : Actions)
      if (a) a();
  }
};

// One list per physical object (PhysicalBehaviour::ContextMenuOptions), made when first asked for.
class ContextMenuOptionComponent : public engine::Component {
  SANDBOX_COMPONENT(ContextMenuOptionComponent)
 public:
  std::vector<ContextMenuButton> Buttons;

  // Every button, in the order made: those appended before the menu first asks, then one per
  // action declared by the class of each of the object's components, in component order. A
  // component's are made the first time the menu asks after it was added (a crowd of limbs
  // would otherwise carry their closures around from the moment they spawn) and are bound to it
  // by handle: once it is gone they are not offered and do nothing.
  std::vector<ContextMenuButton>& AllButtons();

  const ContextMenuButton* Find(const std::string& identity);

 private:
  std::vector<engine::Handle<engine::Component>> declared_;  // components whose buttons are made
};

// How a component reaches its object's buttons: the list is made the first time anything asks
// (the menu opening, code appending a button), so a crowd nobody opened a menu on carries none.
class ContextMenuOptionsAccess {
 public:
  explicit ContextMenuOptionsAccess(engine::Component& owner) : owner_(&owner) {}
  ContextMenuOptionsAccess(const ContextMenuOptionsAccess&) = delete;
  ContextMenuOptionsAccess& operator=(const ContextMenuOptionsAccess&) = delete;

  // The object's list, made now if there is none; null only once the object is going.
  ContextMenuOptionComponent* Get() const;
  ContextMenuOptionComponent* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // The list if it has been made, without making it.
  ContextMenuOptionComponent* Find() const;

 private:
  engine::Component* owner_;
};

// A button that runs one declared action on one component.
ContextMenuButton ButtonFor(const engine::ActionInfo& action, engine::Component& component);

// Buttons of one identity become one: its actions run every contributor's in order and its label
// is the description. The order is that of each identity's first appearance; buttons whose
// condition is false are left out.
std::vector<ContextMenuButton> MergeButtons(const std::vector<ContextMenuButton>& buttons);

}  // namespace game
