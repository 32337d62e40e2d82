#include "bodies/CirculationBehaviour.h"

#include "bodies/LimbBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/HingeJoint2D.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(CirculationBehaviour)

void CirculationBehaviour::Describe(engine::ClassBuilder<CirculationBehaviour>& c) {
  c.Member("Limb", &CirculationBehaviour::Limb, engine::kMemberSkip);
  c.Member("Source", &CirculationBehaviour::Source, engine::kMemberSkip);
  c.Member("PushesTo", &CirculationBehaviour::PushesTo);
  c.Member("IsPump", &CirculationBehaviour::IsPump);
  c.Member("IsDisconnected", &CirculationBehaviour::IsDisconnected);
  c.Member("WasInitiallyPumping", &CirculationBehaviour::WasInitiallyPumping, engine::kMemberNonSerialised);
  c.Member("BloodAmount", &CirculationBehaviour::BloodAmount);
  c.Member("BloodFlow", &CirculationBehaviour::BloodFlow);
}

void CirculationBehaviour::OnCreate() {
  BloodAmount = 1;
  BloodFlow = 1;
  WasInitiallyPumping = IsPump;
  for (auto& child : PushesTo)
    if (child) child->Source = this;
}

namespace {
bool Disintegrated(const CirculationBehaviour& node) {
  const LimbBehaviour* limb = node.Limb.Get();
  const PhysicalBehaviour* phys = limb ? limb->PhysicalBehaviour.Get() : nullptr;
  return phys && phys->isDisintegrated;
}
}  // namespace

void CirculationBehaviour::OnPhysicsStep() {
  const float t = time().fixedDeltaTime;
  LimbBehaviour* limb = Limb.Get();
  const bool zombie = limb && limb->IsZombie;
  // Charge matters only to the heart's node; most nodes never look.
  auto charge = [limb] {
    const PhysicalBehaviour* phys = limb ? limb->PhysicalBehaviour.Get() : nullptr;
    return phys ? phys->Charge() : 0.0f;
  };
  auto& rng = engine::Random::Shared();
  if (IsPump || (WasInitiallyPumping && zombie)) {
    BloodFlow = BloodAmount;
    // Current can stop a beating heart.
    if (IsPump && BloodFlow > 0.9f) {
      const float c = charge();
      if (c > 0.001f && static_cast<double>(rng.Value()) > 0.9995 - static_cast<double>(c) / 1000.0)
        IsPump = false;
    }
  } else {
    BloodFlow += zombie ? 0.5f * t : -0.5f * t;
    if (WasInitiallyPumping && BloodFlow < 0.1f && charge() > 0.001f && rng.Value() > 0.95f) IsPump = true;
  }
  BloodAmount = engine::mathf::Clamp01(BloodAmount);
  BloodFlow = engine::mathf::Clamp01(BloodFlow);
  for (auto& h : PushesTo) {
    CirculationBehaviour* child = h.Get();
    if (!child || child->BloodFlow >= BloodFlow || child->IsDisconnected || Disintegrated(*child)) continue;
    child->BloodFlow += (BloodFlow - child->BloodFlow) / 2;
  }
}

void CirculationBehaviour::OnJointBroken(engine::Joint2D& joint) {
  const LimbBehaviour* limb = Limb.Get();
  if (limb && &joint == static_cast<engine::Joint2D*>(limb->Joint.Get())) IsDisconnected = true;
}

}  // namespace game
