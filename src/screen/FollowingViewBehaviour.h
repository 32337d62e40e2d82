#pragma once
// The label that names what the camera follows: "Wooden Crate" for one object, the names joined
// by ", " for several. Shown by the camera controller exactly while it follows something.
#include <string>
#include <string_view>

#include "platform/ComponentClass.h"

namespace engine {
class UiElement;
class UiText;
}  // namespace engine

namespace game {

class FollowingViewBehaviour : public engine::Component {
  SANDBOX_COMPONENT(FollowingViewBehaviour)
 public:
  engine::UiText* Text = nullptr;
  engine::UiElement* Root = nullptr;  // what is shown and hidden; the text itself when unset

  void SetShown(bool on);
  bool shown() const { return shown_; }
  // Drops every "(Clone)" and puts a space before each capital but the first.
  static std::string Readable(std::string_view name);

  void OnFrame() override;

 private:
  bool shown_ = false;
};

}  // namespace game
