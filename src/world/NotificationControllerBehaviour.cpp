#include "world/NotificationControllerBehaviour.h"

#include "platform/GameObject.h"

namespace game {

namespace {
NotificationControllerBehaviour*& live() {
  static NotificationControllerBehaviour* c = nullptr;
  return c;
}
}  // namespace

SANDBOX_DEFINE_COMPONENT(NotificationControllerBehaviour)
void NotificationControllerBehaviour::Describe(engine::ClassBuilder<NotificationControllerBehaviour>& c) {
  c.Member("NotificationLifetime", &NotificationControllerBehaviour::NotificationLifetime);
  c.Member("MaximumAllowedNotifications", &NotificationControllerBehaviour::MaximumAllowedNotifications);
  c.Member("startingHints", &NotificationControllerBehaviour::startingHints);
}

std::vector<std::string>& NotificationControllerBehaviour::backlog() {
  static std::vector<std::string> b;
  return b;
}

NotificationControllerBehaviour* NotificationControllerBehaviour::main() {
  NotificationControllerBehaviour* c = live();
  return c && !c->IsBeingDestroyed() ? c : nullptr;
}

float NotificationControllerBehaviour::GetNotificationLifetime() {
  NotificationControllerBehaviour* c = main();
  return c ? c->NotificationLifetime : 3.0f;
}

void NotificationControllerBehaviour::Show(const std::string& text) {
  if (NotificationControllerBehaviour* c = main()) c->Post(text);
  else backlog().push_back(text);
}

void NotificationControllerBehaviour::OnStart() {
  live() = this;
  for (auto& hint : startingHints) Show(hint);
  for (auto& old : std::vector<std::string>(backlog())) Show(old);
}

void NotificationControllerBehaviour::OnDestroyed() {
  if (live() == this) live() = nullptr;
}

void NotificationControllerBehaviour::Post(const std::string&) {}

}  // namespace game
