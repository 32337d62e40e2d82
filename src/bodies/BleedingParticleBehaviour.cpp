#include "bodies/BleedingParticleBehaviour.h"

#include "bodies/CirculationBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(BleedingParticleBehaviour)

void BleedingParticleBehaviour::Describe(engine::ClassBuilder<BleedingParticleBehaviour>& c) {
  using B = BleedingParticleBehaviour;
  c.Member("CirculationBehaviour", &B::CirculationBehaviour, engine::kMemberSkip);
  c.Member("PushingTo", &B::PushingTo, engine::kMemberSkip);
  c.Member("ParticleSystem", &B::ParticleSystem, engine::kMemberSkip);
  c.Member("DripInterval", &B::DripInterval);
  c.Member("DripReach", &B::DripReach);
}

void BleedingParticleBehaviour::OnCreate() {
  ParticleSystem = gameObject().GetComponent<engine::ParticleSystem>();
  dripTimer_ = scene().random().Range(0.0f, DripInterval);
}

bool BleedingParticleBehaviour::IsOn() const {
  const game::CirculationBehaviour* node = CirculationBehaviour.Get();
  if (!node) return false;
  const game::CirculationBehaviour* child = PushingTo.Get();
  if (child && !child->IsDisconnected) return false;
  const LimbBehaviour* limb = node->Limb.Get();
  if (limb && limb->IsZombie) return false;
  return node->BleedingRate > 0.05f;
}

void BleedingParticleBehaviour::OnFrame() {
  engine::ParticleSystem* ps = ParticleSystem.Get();
  const game::CirculationBehaviour* node = CirculationBehaviour.Get();
  const bool on = IsOn();
  if (ps) {
    if (on) {
      const float speed = scene().random().Range(0.34f, 0.4f) * 5 * node->BloodFlow * node->BloodFlow *
                          node->BloodFlow * node->BloodLossRateMultiplier;
      ps->startSpeed = speed;
      ps->rateOverTime = 256 * node->BloodAmount * node->BloodLossRateMultiplier;
      if (!ps->isPlaying()) ps->Play(false);
    } else {
      ps->startSpeed = 0;
      ps->rateOverTime = 0;
      if (ps->isEmitting()) ps->Stop(false, false);  // what is in the air falls on
    }
  }
  // A stump stays dry while the limb across it is attached; the limb wakes us when cut off.
  if (const game::CirculationBehaviour* child = PushingTo.Get(); child && !child->IsDisconnected)
    SleepHook(kHookFrame);
  if (!on || DripInterval <= 0) return;
  // Blood marks where the spray lands: more often the more blood there is to lose.
  dripTimer_ -= time().deltaTime * engine::mathf::Clamp01(node->BloodAmount) * node->BloodLossRateMultiplier;
  if (dripTimer_ > 0) return;
  dripTimer_ += DripInterval * scene().random().Range(0.6f, 1.4f);
  Drip();
}

void BleedingParticleBehaviour::Drip() {
  auto* world = scene().FindSystem<engine::PhysicsWorld>();
  const game::CirculationBehaviour* node = CirculationBehaviour.Get();
  const LimbBehaviour* limb = node ? node->Limb.Get() : nullptr;
  if (!world || !limb || limb->IsAndroid) return;
  // The spray's own direction first, bending down with the fall.
  engine::Vec2 dir = transform().up() * (0.5f * node->BloodFlow) + engine::Vec2(0, -1);
  engine::Vec2 from = transform().position().xy();
  // Past the bleeder's own limbs: blood from a thigh lands on the floor, not on the shin below.
  const engine::GameObject& body = limb->gameObject().root();
  for (const engine::RaycastHit2D& hit : world->RaycastAll(from, dir.Normalized(), DripReach)) {
    if (!hit.collider) continue;
    engine::GameObject& target = hit.collider->gameObject();
    if (&target.root() == &body) continue;
    target.SendMessage(msg::Decal, DecalInstruction(limb->MyBloodDecalType(), hit.point, 1));
    return;
  }
}

}  // namespace game
