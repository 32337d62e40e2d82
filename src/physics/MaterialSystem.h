#pragma once
// The scene's material simulation keeps an active set: the physical objects that are hot,
// burning, charged, wet or touching such an object. Only those run their heat, fire, charge and
// wetness steps; a cold, dry, uncharged object leaves the set and costs nothing until something
// heats, lights, charges or wets it (every such write goes through MaterialState, which wakes it
// here). The steps themselves stay the object's own (PhysicalBehaviour::OnPhysicsStep and
// OnFrame): the set decides whether the scene calls them, by waking and sleeping those hooks, so
// an object in the set keeps its place among the scene's other hooks.
#include <cstddef>
#include <vector>

#include "platform/Scene.h"

namespace game {

class PhysicalBehaviour;

class MaterialSystem : public engine::SceneSystem {
 public:
  explicit MaterialSystem(engine::Scene& scene) : scene_(scene) {}

  // Into the active set (a registered object only); one already there is stepped again in full.
  void Wake(PhysicalBehaviour& p);
  // Out of it at once, as the object goes.
  void Remove(PhysicalBehaviour& p);
  size_t activeCount() const { return active_.size() - holes_; }
  // The active set, in the order its members joined (an empty slot reads null).
  const std::vector<PhysicalBehaviour*>& active() const { return active_; }

  // After the frame's hooks: objects that came to rest leave.
  void AfterFrame() override;

 private:
  void Compact();

  engine::Scene& scene_;
  std::vector<PhysicalBehaviour*> active_;
  size_t holes_ = 0;
};

}  // namespace game
