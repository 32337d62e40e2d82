/*
 * Gathers the ways an explosive can be set off (use, shots, fragments, burning, impacts, or being
 * enabled) into Arm, which starts a timed sequence ending in Explode. The hasExploded flag is
 * shared by all of them, so for an ordinary explosive the first trigger wins. Explode switches off
 * its own colliders, makes the fragmentation blast, burns what lies in range, and finally removes
 * the object if asked to.
 */
#include "weapons/ExplosiveBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "physics/Optout.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/Ballistics.h"
#include "weapons/ExplosionCreator.h"
#include "weapons/Ignition.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ExplosiveBehaviour)
void ExplosiveBehaviour::Describe(engine::ClassBuilder<ExplosiveBehaviour>& c) {
  c.On<engine::ContactBegin>(&ExplosiveBehaviour::OnContactBegin);
  c.On<engine::ContactStay>(&ExplosiveBehaviour::OnContactStay);
  c.Member("Range", &ExplosiveBehaviour::Range);
  c.Member("ShockwaveStrength", &ExplosiveBehaviour::ShockwaveStrength);
  c.Member("Delay", &ExplosiveBehaviour::Delay);
  c.Member("FragmentationRayCount", &ExplosiveBehaviour::FragmentationRayCount);
  c.Member("FragmentForce", &ExplosiveBehaviour::FragmentForce);
  c.Member("ArmOnAwake", &ExplosiveBehaviour::ArmOnAwake);
  c.Member("DestroyOnExplode", &ExplosiveBehaviour::DestroyOnExplode);
  c.Member("ParticleEffectAndSound", &ExplosiveBehaviour::ParticleEffectAndSound);
  c.Member("BurnPower", &ExplosiveBehaviour::BurnPower);
  c.Member("BigExplosion", &ExplosiveBehaviour::BigExplosion);
  c.Member("ArmOnUse", &ExplosiveBehaviour::ArmOnUse);
  c.Member("ShotExplodeChance", &ExplosiveBehaviour::ShotExplodeChance);
  c.Member("ExplodesOnFragmentHit", &ExplosiveBehaviour::ExplodesOnFragmentHit);
  c.Member("ImpactForceThreshold", &ExplosiveBehaviour::ImpactForceThreshold);
  c.Member("ExplodeBurnProgressThreshold", &ExplosiveBehaviour::ExplodeBurnProgressThreshold);
  c.Member("Killzone", &ExplosiveBehaviour::Killzone, engine::kMemberSkip);
  c.Member("VFXOverride", &ExplosiveBehaviour::VFXOverride);
  c.Member("physicalBehaviour", &ExplosiveBehaviour::physicalBehaviour, engine::kMemberSkip);
  c.Member("hasExploded", &ExplosiveBehaviour::hasExploded);
  c.Member("CanExplodeMultipleTimes", &ExplosiveBehaviour::CanExplodeMultipleTimes);
  c.Member("explosions", &ExplosiveBehaviour::explosions, engine::kMemberNonSerialised);
  c.Handle(msg::Use, &ExplosiveBehaviour::OnUse);
  c.Handle(msg::Shot, &ExplosiveBehaviour::OnShot);
  c.Handle(msg::OnFragmentHit, &ExplosiveBehaviour::OnFragmentHit);
}

void ExplosiveBehaviour::OnCreate() { physicalBehaviour = gameObject().GetComponent<PhysicalBehaviour>(); }

void ExplosiveBehaviour::OnEnable() {
  // Disabling and enabling again must neither add a second zone nor arm the explosive anew, since
  // the arming below also sits behind this check.
  if (killzoneMade_) return;
  killzoneMade_ = true;
  if (const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/Killzone")) {
    engine::GameObject* zone = scene().Instantiate(*t, transform().position(), 0, &gameObject());
    if (zone) {
      if (!zone->GetComponent<Optout>()) zone->AddComponent<Optout>();
      // Range is a radius, so the zone is scaled to the diameter: a Range of 5 gives 10 by 10.
      zone->transform().SetLocalScale({2 * Range, 2 * Range, 1});
      Killzone = zone;
    }
  }
  if (ArmOnAwake) Arm(Delay);
}

// The flag is raised when the fuse starts, not when it ends, so triggers arriving during the delay
// neither restart nor shorten it. With CanExplodeMultipleTimes each call starts its own sequence.
void ExplosiveBehaviour::Arm(float delay) {
  if (hasExploded && !CanExplodeMultipleTimes) return;
  hasExploded = true;
  StartSequence(ExplodeAfter(delay));
}

engine::Sequence ExplosiveBehaviour::ExplodeAfter(float delay) {
  // A delay of zero or less skips the wait altogether.
  if (delay > 0) co_await engine::Seconds(delay);
  Explode();
}

void ExplosiveBehaviour::Explode() {
  ++explosions;
  // The fragment rays start at this object's position and would otherwise hit its own colliders
  // first. Children are included for the same reason.
  for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
    c->SetEnabled(false);
  const engine::Vec2 at = transform().position().xy();
  ExplosionCreator::CreateFragmentationExplosion(scene(), FragmentationRayCount, at, Range, FragmentForce,
                                                 ParticleEffectAndSound, BigExplosion);
  if (BurnPower > 0.001f) {
    std::vector<engine::Collider2D*> buffer(4096);  // once per explosion: no need to keep it
    int n = scene().System<engine::PhysicsWorld>().OverlapCircle(at, Range, buffer);
    std::vector<PhysicalBehaviour*> burning;
    for (int i = 0; i < n; ++i)
      if (PhysicalBehaviour* p = Ballistics::PhysicalObjectOf(buffer[static_cast<size_t>(i)]))
        if (std::find(burning.begin(), burning.end(), p) == burning.end()) burning.push_back(p);
    auto& random = scene().random();
    for (PhysicalBehaviour* p : burning) {
      float u = random.Value();
      // Scorches by a random amount up to an eighth of BurnPower and does not lower existing burn:
      // power 1 and u = 0.8 give at least 0.1.
      p->SetBurnProgress(std::max(p->BurnProgress(), 0.125f * BurnPower * u));
      // BurnPower doubles as the chance to catch fire, so 0.3 lights roughly three objects in ten.
      if (random.Value() < BurnPower) IgniteIgnoringFlammability(*p);
    }
  }
  // Comes in addition to the standard effect, unless ParticleEffectAndSound is off.
  if (!VFXOverride.empty()) ExplosionCreator::Spawn(scene(), VFXOverride.c_str(), at);
  if (DestroyOnExplode) scene().Destroy(&gameObject());
}

void ExplosiveBehaviour::OnUse() {
  if (ArmOnUse) Arm(Delay);
}

void ExplosiveBehaviour::OnShot(const Shot&) {
  auto& random = scene().random();
  // The short random fuse keeps several explosives hit together from going off at the same
  // instant.
  if (random.Value() < ShotExplodeChance) Arm(random.Range(0.0f, 0.2f));
}

void ExplosiveBehaviour::OnFragmentHit(float) {
  // The brief delay lets the blast that sent the fragment finish its rays first, so chained
  // explosions follow one another instead of nesting.
  if (ExplodesOnFragmentHit) Arm(0.05f);
}

void ExplosiveBehaviour::OnPhysicsStep() {
  // A threshold of 1 or more turns off explosion by burning.
  if (ExplodeBurnProgressThreshold >= 1) return;
  if (PhysicalBehaviour* p = physicalBehaviour.Get())
    if (p->BurnProgress() > ExplodeBurnProgressThreshold) Arm(0);
}

// Compares the first contact's impulse with the threshold; a negative threshold turns impact
// detonation off. The contact count is checked first because contacts[0] is read straight after.
void ExplosiveBehaviour::CheckImpact(const engine::Collision& collision, bool begin) {
  if (ImpactForceThreshold < 0 || collision.contactCount == 0) return;
  float impulse = collision.contacts[0].normalImpulse;
  // A fast hit is resolved by the time-of-impact pass, which reports no impulse: judge it by
  // the speed the two met at instead, times their shared mass.
  if (begin && impulse <= 0) {
    float m1 = collision.rigidbody ? collision.rigidbody->mass() : 0;
    // A partner that is not dynamic counts as 0, which makes the line below fall back on the other
    // body's mass alone.
    float m2 =
        collision.otherRigidbody && collision.otherRigidbody->bodyType() == engine::RigidbodyType2D::Dynamic
            ? collision.otherRigidbody->mass()
            : 0;
    // Masses 2 and 6 share 12 / 8 = 1.5, so meeting at 10 units per second along the normal counts
    // as an impulse of 15. Sliding speed across the surface adds nothing.
    float shared = m1 > 0 && m2 > 0 ? m1 * m2 / (m1 + m2) : std::max(m1, m2);
    impulse = std::fabs(engine::Vec2::Dot(collision.relativeVelocity, collision.contacts[0].normal)) * shared;
  }
  if (impulse > ImpactForceThreshold) Arm(0.05f);
}

}  // namespace game
