/*
 * Shows short messages as lines on screen and removes each after its lifetime. Show hands a text
 * to the scene's controller, which runs one NotificationSequence per text: make room, build the
 * line, wait in real time, remove it by serial. Without a controller the text goes to the backlog,
 * which OnStart replays after the starting hints. Log messages take the same route through
 * MirrorLog when the preference allows it. The list of lines and notificationCount have to change
 * together.
 */
#include "world/NotificationControllerBehaviour.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiSystem.h"
#include "world/NotificationAnimationBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(NotificationControllerBehaviour)
void NotificationControllerBehaviour::Describe(engine::ClassBuilder<NotificationControllerBehaviour>& c) {
  c.Member("NotificationLifetime", &NotificationControllerBehaviour::NotificationLifetime);
  c.Member("MaximumAllowedNotifications", &NotificationControllerBehaviour::MaximumAllowedNotifications);
  c.Member("startingHints", &NotificationControllerBehaviour::startingHints);
  c.Member("notificationCount", &NotificationControllerBehaviour::notificationCount,
           engine::kMemberNonSerialised);
}

// Built on first use, so a text can be posted before any controller exists.
std::vector<std::string>& NotificationControllerBehaviour::backlog() {
  static std::vector<std::string> b;
  return b;
}

NotificationControllerBehaviour* NotificationControllerBehaviour::main(const engine::Scene& scene) {
  NotificationControllerBehaviour* c = scene.Service<NotificationControllerBehaviour>();
  return c && !c->IsBeingDestroyed() ? c : nullptr;
}

float NotificationControllerBehaviour::GetNotificationLifetime(const engine::Scene& scene) {
  NotificationControllerBehaviour* c = main(scene);
  return c ? c->NotificationLifetime : 3.0f;
}

const char* NotificationControllerBehaviour::LogColour(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Error:
      return "orange";
    case engine::LogLevel::Warning:
      return "yellow";
    case engine::LogLevel::Info:
      return "blue";
    case engine::LogLevel::Debug:
      break;
  }
  return "white";
}

void NotificationControllerBehaviour::Show(const engine::Scene& scene, const std::string& text) {
  if (NotificationControllerBehaviour* c = main(scene))
    c->StartSequence(c->NotificationSequence(text));
  else
    PostToBacklog(text);
}

void NotificationControllerBehaviour::PostToBacklog(const std::string& text) { backlog().push_back(text); }

// The order matters: registering first lets Show find this controller, and the area and line
// builder must be set before hints and backlog are shown. The log listener comes last, so messages
// logged during this setup are not mirrored by it.
void NotificationControllerBehaviour::OnStart() {
  scene().AddService(*this);
  if (!Area) {
    auto& ui = scene().System<engine::UiSystem>();
    engine::UiCanvas* canvas = ui.FindCanvas("Notifications");
    if (!canvas) canvas = &ui.AddCanvas("Notifications", 50);
    Area = canvas->Add<engine::UiElement>();
    ownArea_ = true;
    Area->name = "Notifications";
    Area->raycastTarget = false;
    Area->clipChildren = true;
    Area->anchorMin = Area->pivot = {0, 0};
    Area->anchorMax = {1, 0};
    Area->position = AreaPosition;
    // The anchors span the canvas width, so this width is what to take off it: -32 with the
    // defaults, 16 for each side. The height starts at 0 and is fitted to the lines by the layout.
    Area->size = {-(AreaPosition.x + AreaRightInset), 0};
    auto& column = Area->SetLayout<engine::UiVerticalLayout>();
    column.spacing = 6;
    column.fitContent = true;
  }
  if (!NotificationPrefab) NotificationPrefab = &NotificationAnimationBehaviour::MakeDefault;
  for (auto& hint : startingHints) Show(scene(), hint);
  // Copied: showing may log, and a log line may land in the backlog of a later controller.
  for (auto& old : std::vector<std::string>(backlog())) Show(scene(), old);
  logListener_ = engine::Log::AddListener(
      [this](engine::LogLevel level, std::string_view message) { MirrorLog(level, message); });
}

void NotificationControllerBehaviour::OnDestroyed() {
  // The listener holds a plain pointer to this controller, so it has to go before the controller
  // does.
  if (logListener_) engine::Log::RemoveListener(logListener_);
  logListener_ = 0;
  // The lines belong to this controller and go with it; so does a column it made itself.
  for (NotificationAnimationBehaviour* line : notificationObjects) line->Destroy();
  notificationObjects.clear();
  notificationCount = 0;
  // An area supplied from outside is left in place.
  if (ownArea_ && Area) Area->Destroy();
  Area = nullptr;
  scene().RemoveService(*this);
}

void NotificationControllerBehaviour::MirrorLog(engine::LogLevel level, std::string_view message) {
  // A preference that is missing counts as off.
  if (mirroring_ || engine::Preferences::Main().GetString("logDebug", "off") == "off") return;
  mirroring_ = true;  // a line that logs while being shown must not show itself again
  Show(scene(), std::string("<color=\"") + LogColour(level) + "\">" + std::string(message) + "</color>");
  mirroring_ = false;
}

// By serial, not by address: a line pushed out early is freed, and a new line may take its place.
void NotificationControllerBehaviour::Remove(uint64_t serial) {
  auto it = std::find_if(notificationObjects.begin(), notificationObjects.end(),
                         [serial](NotificationAnimationBehaviour* l) { return l->serial == serial; });
  if (it == notificationObjects.end()) return;  // already pushed out
  (*it)->Destroy();
  notificationObjects.erase(it);
  --notificationCount;
}

// The text is taken by value because the sequence outlives the call that started it. At the
// default limit, a new line that finds 17 on screen pushes out the oldest and brings the count
// back to 17.
engine::Sequence NotificationControllerBehaviour::NotificationSequence(std::string text) {
  // "Greater than": with the default 16 up to 17 lines show at once.
  if (notificationCount > MaximumAllowedNotifications && !notificationObjects.empty())
    Remove(notificationObjects.front()->serial);
  NotificationAnimationBehaviour* line = Area && NotificationPrefab ? NotificationPrefab(*Area) : nullptr;
  if (!line) {
    engine::Log::Warning("Notification \"" + text + "\" has nowhere to show");
    co_return;
  }
  // Kept in a local, since the line may already be freed when the wait ends.
  uint64_t serial = line->serial = ++nextSerial_;
  line->controller = this;
  ++notificationCount;
  line->SetText(text);
  notificationObjects.push_back(line);
  co_await engine::RealSeconds(NotificationLifetime);
  // Does nothing when a newer line has pushed this one out.
  Remove(serial);
}

}  // namespace game
