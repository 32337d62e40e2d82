#pragma once
// Grenades, dynamite, bombs, mines and barrels: decides when to go off (on use after a delay,
// when shot, on a hard knock, when caught by another blast, when burnt) and then makes a
// fragmentation explosion and sets what is near alight.
#include <string>

#include "platform/ComponentClass.h"
#include "platform/Sequence.h"
#include "world/Messages.h"

namespace engine {
struct Collision;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

class ExplosiveBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ExplosiveBehaviour)
 public:
  float Range = 27;
  float ShockwaveStrength = 1;
  float Delay = 2;
  uint32_t FragmentationRayCount = 32;
  float FragmentForce = 2;
  bool ArmOnAwake = false;
  bool DestroyOnExplode = true;
  bool ParticleEffectAndSound = true;
  float BurnPower = 0;
  bool BigExplosion = false;
  bool ArmOnUse = true;
  float ShotExplodeChance = 1;
  bool ExplodesOnFragmentHit = false;
  float ImpactForceThreshold = -1;
  float ExplodeBurnProgressThreshold = 2;
  engine::Handle<engine::GameObject> Killzone;
  std::string VFXOverride;
  engine::Handle<PhysicalBehaviour> physicalBehaviour;
  bool hasExploded = false;
  bool CanExplodeMultipleTimes = false;

  // Arms regardless of ArmOnUse (static needles use it).
  void Activate() { Arm(Delay); }
  void Arm(float delay);
  // Counts explosions made, for tests and the dump.
  int explosions = 0;

  void OnUse();
  void OnShot(const Shot& shot);
  void OnFragmentHit(float force);

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  // A contact's impulse is only known once a step has solved it, so both events look.
  void OnContactBegin(const engine::Collision& collision) { CheckImpact(collision, true); }
  void OnContactStay(const engine::Collision& collision) { CheckImpact(collision, false); }

 private:
  engine::Sequence ExplodeAfter(float delay);
  void Explode();
  void CheckImpact(const engine::Collision& collision, bool begin);
  bool killzoneMade_ = false;
};

}  // namespace game
