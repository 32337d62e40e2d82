#pragma once
// The buttons an object offers in the context menu. Each component of the object appends its
// own; the context menu gathers them from the selected objects.
#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"

namespace game {

struct ContextMenuButton {
  std::string Identity;  // stable id ("nextSkin"), used to merge buttons across a selection
  std::string LabelText;
  std::string Description;
  std::function<void()> Action;

  ContextMenuButton() = default;
  ContextMenuButton(std::string identity, std::string label, std::string description,
                    std::function<void()> action)
      : Identity(std::move(identity)),
        LabelText(std::move(label)),
        Description(std::move(description)),
        Action(std::move(action)) {}
};

class ContextMenuOptionComponent : public engine::Component {
  SANDBOX_COMPONENT(ContextMenuOptionComponent)
 public:
  std::vector<ContextMenuButton> Buttons;

  const ContextMenuButton* Find(const std::string& identity) const;
};

void RegisterToolClasses();

}  // namespace game
