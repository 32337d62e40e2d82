#pragma once
// A status indicator: shows its image exactly while the state it watches is on.
#include "platform/ComponentClass.h"

namespace engine {
class UiElement;
}

namespace game {

class Toggle : public engine::Component {
  SANDBOX_COMPONENT(Toggle)
 public:
  engine::UiElement* image = nullptr;
  virtual bool Visible() const = 0;
  void OnFrame() override;
};

}  // namespace game
