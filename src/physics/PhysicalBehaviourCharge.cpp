// Electric charge: leaking, conduction between touching conductors, sparks across large
// differences, shocks, sharing through stabs and within one compound object, and the crackle.
#include <algorithm>
#include <cmath>

#include "physics/EffectParticles.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/StabState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace game {

using engine::Collision;
using engine::Vec2;

namespace {
// The registered object on the other side of a contact: by its collider's transform, else by
// its body's.
PhysicalBehaviour* OtherSide(const engine::Scene& scene, const Collision& c) {
  Global* g = Global::main(scene);
  if (!g) return nullptr;
  PhysicalBehaviour* p = c.otherCollider ? g->FindByTransform(c.otherCollider->transform()) : nullptr;
  if (!p && c.otherRigidbody) p = g->FindByTransform(c.otherRigidbody->transform());
  return p && p->Properties ? p : nullptr;
}
}  // namespace

void PhysicalBehaviour::ChargeStep() {
  const float before = charge_;
  charge_ = ForceNoCharge ? 0 : charge_ * 0.95f;
  // Five per cent of a charge of a few smallest floats rounds away: it stays there for good.
  chargeMoved_ = !(charge_ == before);
  if (ForceNoCharge) return;
  if (charge_ > 50 && Noise(100, seed) > 0.99f) Ignite(false);
}

void PhysicalBehaviour::ChargeArc(const Collision& collision) {
  PhysicalBehaviour* other = OtherSide(scene(), collision);
  if (!other || other == this || !Properties) return;
  const float mine = Charge(), theirs = other->Charge();
  const float d = std::fabs(mine - theirs);
  // Only the higher side acts, so a pair sparks at most once.
  if (!(mine > theirs) || !Properties->Conducting || !other->Properties->Conducting || d <= 15) return;
  Vec2 away = other->transform().position().xy() - transform().position().xy();
  if (engine::Rigidbody2D* rb = other->rigidbody.Get())
    rb->AddForce(away.Normalized() * (d * 0.2f), engine::ForceMode2D::Impulse);
  other->SetCharge(mine);
  Vec2 at = collision.contactCount > 0 ? collision.contacts[0].point : transform().position().xy();
  if (const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/BigZap"))
    scene().Instantiate(*t, {at.x, at.y, 0}, 0);
  else
    engine::Log::Warning("Prefabs/BigZap cannot be loaded");
}

void PhysicalBehaviour::ChargeConduct(const Collision& collision) {
  if (ForceNoCharge || !Properties || !Properties->Conducting) return;
  PhysicalBehaviour* other = OtherSide(scene(), collision);
  if (!other || other == this || !other->Properties->Conducting) return;
  const float theirs = other->Charge();
  if (charge_ > theirs) other->SetCharge(theirs + (charge_ - theirs) * 0.8f);
}

void PhysicalBehaviour::ShareChargeThroughStabs() {
  // A stab conducts whatever the materials, losing 5 % either way.
  if (!stabs_) return;
  for (Penetration& p : stabs_->penetrations) {
    PhysicalBehaviour* victim = p.Victim.Get();
    if (!p.Active || !victim) continue;
    const float v = victim->Charge(), s = Charge();
    if (v * 0.95f > s)
      SetCharge(v * 0.95f);
    else if (v < s * 0.95f)
      victim->SetCharge(s * 0.95f);
  }
}

void PhysicalBehaviour::ShareChargeWith(PhysicalBehaviour& other) {
  if (ForceNoCharge || &other == this || !other.Properties || !other.Properties->Conducting) return;
  const float theirs = other.Charge();
  // Parts of one compound object (limbs of a person, parts of a machine) even out.
  if (theirs < charge_ && &other.transform().root() == &transform().root())
    other.SetCharge(theirs + (charge_ - theirs) * 0.55f);
}

void PhysicalBehaviour::Shocked(const Zap&) {
  SetCharge(Charge() + time().deltaTime * 25);
  if (scene().random().Value() > 0.9999f) Ignite(false);
}

void PhysicalBehaviour::ChargeParticles() {
  if (ForceNoCharge || ForceNoChargeParticles || !Properties) return;
  const float flammability = Properties->Flammability;
  if (!dirtyCharged && charge_ > 0.001f)
    if (engine::ParticleSystem* ps = GetOrCreateChargedParticles()) ps->Play();
  if (!dirtySmoke && Charge() * flammability > 0.001f)
    if (engine::ParticleSystem* ps = GetOrCreateSmokeParticles()) ps->Play();
  if (engine::ParticleSystem* ps = dirtyCharged && effects_ ? effects_->ChargedParticleSystem.Get() : nullptr)
    ps->rateOverTime = std::min(Charge() * 2, 30.0f);
  if (engine::ParticleSystem* ps = dirtySmoke && effects_ ? effects_->SmokeParticleSystem.Get() : nullptr)
    ps->rateOverTime = std::min(Charge() * 3 * flammability, 30.0f);
}

}  // namespace game
