// The world registry's work on its physical objects. Global (world/) only holds the lists, by
// handle to a class it does not see; what needs the objects themselves is defined here, in the
// layer that knows them, so the world stays below physics.
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "world/Global.h"

namespace game {

namespace {
const std::vector<PhysicalBehaviour*> kNone;
}  // namespace

// ---- registry ----------------------------------------------------------------------------

void Global::Register(PhysicalBehaviour& p) {
  PhysicalObjectsInWorld.emplace_back(&p);
  PhysicalObjectsInWorldByTransform.try_emplace(&p.transform(), &p);  // the first keeps the key
}

void Global::Unregister(PhysicalBehaviour& p) {
  std::erase_if(PhysicalObjectsInWorld, [&p](const engine::Handle<PhysicalBehaviour>& h) {
    PhysicalBehaviour* q = h.Get();
    return !q || q == &p;
  });
  auto it = PhysicalObjectsInWorldByTransform.find(&p.transform());
  if (it != PhysicalObjectsInWorldByTransform.end() && (it->second.Get() == &p || !it->second))
    PhysicalObjectsInWorldByTransform.erase(it);
  PhysicalObjectRemoved.Raise(*this, p);
}

PhysicalBehaviour* Global::FindByTransform(const engine::Transform& t) const {
  auto it = PhysicalObjectsInWorldByTransform.find(&t);
  return it == PhysicalObjectsInWorldByTransform.end() ? nullptr : it->second.Get();
}

// ---- chunks ------------------------------------------------------------------------------

void Global::UpdatePhysicalBehaviourChunks() {
  physicalBehaviourChunks.clear();
  for (auto& h : PhysicalObjectsInWorld)
    if (PhysicalBehaviour* p = h.Get()) physicalBehaviourChunks[GetChunkOf(p->transform())].push_back(p);
  chunksUpToDate = true;
}

const std::vector<PhysicalBehaviour*>& Global::GetPhysicsObjectsNear(const PhysicalBehaviour& me) {
  if (!chunksUpToDate) UpdatePhysicalBehaviourChunks();
  auto it = physicalBehaviourChunks.find(GetChunkOf(me.transform()));
  return it == physicalBehaviourChunks.end() ? kNone : it->second;
}

}  // namespace game
