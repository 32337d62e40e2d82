#include "bodies/AliveBehaviour.h"

#include "platform/Transform.h"

namespace game {

std::unordered_map<const engine::Transform*, AliveBehaviour*> AliveBehaviour::AliveByTransform;

SANDBOX_DEFINE_COMPONENT(AliveBehaviour)

void AliveBehaviour::Describe(engine::ClassBuilder<AliveBehaviour>&) {}

AliveBehaviour* AliveBehaviour::Find(const engine::Transform& t) {
  auto it = AliveByTransform.find(&t);
  return it == AliveByTransform.end() ? nullptr : it->second;
}

void AliveBehaviour::OnCreate() { AliveByTransform[&transform()] = this; }

void AliveBehaviour::OnDestroyed() {
  auto it = AliveByTransform.find(&transform());
  if (it != AliveByTransform.end() && it->second == this) AliveByTransform.erase(it);
}

}  // namespace game
