#pragma once
// Short text lines that slide in at the edge of the screen and vanish after a few seconds of
// real time. Anyone may post one with Show(text), even before a controller exists: the text
// waits in the backlog, which every controller that starts later shows again.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"

namespace game {

class NotificationControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(NotificationControllerBehaviour)
 public:
  float NotificationLifetime = 3;      // seconds of real time
  int MaximumAllowedNotifications = 16;
  std::vector<std::string> startingHints;

  static void Show(const std::string& text);
  static NotificationControllerBehaviour* main();
  static float GetNotificationLifetime();
  // Texts posted while no live controller existed, for the whole program run.
  static std::vector<std::string>& backlog();

  void OnStart() override;
  void OnDestroyed() override;

 protected:
  // Shows one line; the display (lines, animation) lives with the interface.
  virtual void Post(const std::string& text);
};

}  // namespace game
