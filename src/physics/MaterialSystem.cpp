#include "physics/MaterialSystem.h"

#include "physics/BurnableSpriteBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/StabState.h"
#include "platform/GameObject.h"

namespace game {

void MaterialState::MaterialChanged() {
  if (!registered_) return;  // set-up values: the object looks at itself as it starts
  if (materialSlot_ >= 0) {
    temperatureMoved_ = chargeMoved_ = true;
    return;
  }
  auto& p = static_cast<PhysicalBehaviour&>(*this);
  p.scene().System<MaterialSystem>().Wake(p);
}

void MaterialSystem::Wake(PhysicalBehaviour& p) {
  if (!p.registered_ || p.IsBeingDestroyed()) return;
  p.temperatureMoved_ = p.chargeMoved_ = true;
  if (p.materialSlot_ >= 0) return;
  p.materialSlot_ = static_cast<int32_t>(active_.size());
  active_.push_back(&p);
  p.WakeHook(engine::Component::kHookPhysicsStep);
  p.WakeHook(engine::Component::kHookFrame);
  if (BurnableSpriteBehaviour* b = p.gameObject().GetComponent<BurnableSpriteBehaviour>())
    b->WakeHook(engine::Component::kHookBeforeDraw);
  // A stab conducts charge whatever the materials: both ends take part while either is active.
  if (const StabState* s = p.FindStabs()) {
    for (const Penetration& pen : s->penetrations)
      if (PhysicalBehaviour* v = pen.Victim.Get()) Wake(*v);
    for (const auto& h : s->beingStabbedBy)
      if (PhysicalBehaviour* stabber = h.Get()) Wake(*stabber);
  }
}

void MaterialSystem::Remove(PhysicalBehaviour& p) {
  if (p.materialSlot_ < 0) return;
  active_[static_cast<size_t>(p.materialSlot_)] = nullptr;
  p.materialSlot_ = -1;
  ++holes_;
}

void MaterialSystem::AfterFrame() {
  for (size_t i = 0; i < active_.size(); ++i) {
    PhysicalBehaviour* p = active_[i];
    if (!p || !p->MaterialSettled()) continue;
    active_[i] = nullptr;
    p->materialSlot_ = -1;
    ++holes_;
    p->SleepHook(engine::Component::kHookPhysicsStep);
    if (p->SlidingQuiet()) p->SleepHook(engine::Component::kHookFrame);
  }
  if (holes_) Compact();
}

void MaterialSystem::Compact() {
  // In order: the members step in the order they joined, and so draw their random numbers.
  size_t kept = 0;
  for (PhysicalBehaviour* p : active_)
    if (p) {
      p->materialSlot_ = static_cast<int32_t>(kept);
      active_[kept++] = p;
    }
  active_.resize(kept);
  holes_ = 0;
}

}  // namespace game
