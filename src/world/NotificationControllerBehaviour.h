#pragma once
// Short text lines that slide in at the edge of the screen and vanish after a few seconds of
// real time. Anyone may post one with Show(scene, text), even before the scene has a controller
// (or between scenes, with PostToBacklog(text)): the text waits in the backlog, which every controller
// that starts later shows again. The backlog alone is the program's, not a scene's: it is what
// carries a text across a scene change.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Log.h"

namespace engine {
class UiElement;
}

namespace game {

class NotificationAnimationBehaviour;

class NotificationControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(NotificationControllerBehaviour)
 public:
  float NotificationLifetime = 3;  // seconds of real time
  int MaximumAllowedNotifications = 16;
  std::vector<std::string> startingHints;
  int notificationCount = 0;
  // The lines on screen, oldest first.
  std::vector<NotificationAnimationBehaviour*> notificationObjects;

  // Where the lines go; its layout places them. Unset, the controller makes its own column at
  // the top left of a "Notifications" canvas.
  engine::UiElement* Area = nullptr;
  // Where that own column starts, in canvas units from the top left, and how far from the right
  // edge it ends: a lane the scene keeps clear of other panels. Lines slide in from the lane's
  // own edge and are cut there, so they never cross what lies beside it.
  engine::Vec2 AreaPosition{16, 16};
  float AreaRightInset = 16;
  // Builds one line under the area; the built-in one is a small dark pill with the text.
  std::function<NotificationAnimationBehaviour*(engine::UiElement& area)> NotificationPrefab;

  // To the scene's controller, else to the backlog.
  static void Show(const engine::Scene& scene, const std::string& text);
  static void PostToBacklog(const std::string& text);
  // The newest live one in the scene.
  static NotificationControllerBehaviour* main(const engine::Scene& scene);
  static float GetNotificationLifetime(const engine::Scene& scene);
  // Texts posted while no live controller existed, for the whole program run.
  static std::vector<std::string>& backlog();
  // The colour a log message of this level is mirrored in.
  static const char* LogColour(engine::LogLevel level);

  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Sequence NotificationSequence(std::string text);
  void Remove(uint64_t serial);
  void MirrorLog(engine::LogLevel level, std::string_view message);
  engine::Log::ListenerId logListener_ = 0;
  bool mirroring_ = false;
  bool ownArea_ = false;
  uint64_t nextSerial_ = 0;
};

}  // namespace game
