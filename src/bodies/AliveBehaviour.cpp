/*
 * Keeps one map per scene from a transform to the living component on it, filled on creation and
 * emptied on destruction, so Find costs a single hash lookup.
 */
#include "bodies/AliveBehaviour.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace game {

namespace {
struct AliveRegistry : engine::SceneSystem {
  explicit AliveRegistry(engine::Scene&) {}
  AliveBehaviour::Registry byTransform;
};
}  // namespace

AliveBehaviour::Registry& AliveBehaviour::AliveByTransform(engine::Scene& scene) {
  return scene.System<AliveRegistry>().byTransform;
}

SANDBOX_DEFINE_COMPONENT(AliveBehaviour)

void AliveBehaviour::Describe(engine::ClassBuilder<AliveBehaviour>&) {}

AliveBehaviour* AliveBehaviour::Find(const engine::Transform& t) {
  Registry& map = AliveByTransform(t.gameObject().scene());
  auto it = map.find(&t);
  return it == map.end() ? nullptr : it->second;
}

void AliveBehaviour::OnCreate() { AliveByTransform(scene())[&transform()] = this; }

void AliveBehaviour::OnDestroyed() {
  Registry& map = AliveByTransform(scene());
  auto it = map.find(&transform());
  // OnCreate overwrites the entry, so a later living component on the same object may hold it by
  // now; erasing blindly would unregister that one.
  if (it != map.end() && it->second == this) map.erase(it);
}

}  // namespace game
