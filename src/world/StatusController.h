#pragma once
// The status bar's own logic: the time-scale view shows only while time runs off normal speed,
// the limb status view only while that display is on; and the flip switch for spawned objects.
#include "platform/ComponentClass.h"
#include "platform/Event.h"

namespace engine {
class UiElement;
}

namespace game {

class StatusController : public engine::Component {
  SANDBOX_COMPONENT(StatusController)
 public:
  engine::UiElement* timeScaleView = nullptr;
  engine::UiElement* limbStatusView = nullptr;
  bool flipObject = false;
  // The object icon's turn about the vertical axis, 180 while flipped.
  float objectIconTurn = 0;
  // The catalog listens here for the flip of spawned objects.
  engine::Event<StatusController, bool> FlipChanged;

  void RotateObject();
  void OnFrame() override;
};

}  // namespace game
