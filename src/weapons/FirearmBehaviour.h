#pragma once
// A gun. "Use" pulls the trigger once, "UseContinuous" keeps an automatic one firing. A shot
// plays the sound, kicks the gun back, blows a small blast at the muzzle, shakes the view,
// flashes, throws a casing and fires its bullets. A bullet is a chain of short ray casts run by
// the gun (see FireBullet), not a body.
#include <memory>
#include <string>
#include <vector>

#include "platform/Sequence.h"
#include "weapons/CanShoot.h"
#include "weapons/Cartridge.h"
#include "weapons/LayerMask.h"

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class FirearmBehaviour : public CanShoot {
  SANDBOX_COMPONENT(FirearmBehaviour)
 public:
  static constexpr int maxBallisticsIterations = 24;

  engine::Vec2 barrelPosition{};
  engine::Vec2 barrelDirection{1, 0};
  engine::Vec2 casingPosition{};
  engine::Vec2 casingDirection{0, 1};
  std::string StartShot;
  std::vector<std::string> ShotSounds;
  float ShotVolume = 1;
  bool Automatic = false;
  int BulletsPerShot = 1;
  float AutomaticFireInterval = 0.05f;
  const game::Cartridge* Cartridge = nullptr;  // the template's is kept; snapshots leave it out
  LayerMask LayersToHit;
  bool StartInCollider = true;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::ParticleSystem> flash;
  engine::Handle<engine::GameObject> muzzleTransform;
  engine::Handle<engine::Rigidbody2D> rb;
  float timer = 0;
  engine::Handle<engine::ParticleSystem> bulletCasing;
  bool EjectShells = true;
  bool IgnoreUse = false;
  LayerMask WaterLayer;
  int shotIndex = 0;

  engine::Vec2 GetBarrelPosition() const override;
  engine::Vec2 GetBarrelDirection() const;  // not normalised; flips with a mirrored gun
  engine::Vec2 GetCasingPosition() const;
  engine::Vec2 GetCasingDirection() const;

  void Shoot() override;
  void ShootContinuous();
  void ResetIndex() { shotIndex = 0; }

  void OnUse();
  void OnUseContinuous();
  void OnCreate() override;

  // Counts every bullet fired, for tests and the scenario dump.
  int bulletsFired = 0;

 private:
  void FireBullet();
  engine::Sequence BulletRay(engine::Vec2 origin, engine::Vec2 direction, float speed);
  engine::Vec2 RandomDeviation() const;
  engine::Handle<engine::GameObject> casingObject_;  // the emitter's root, which is moved and turned
};

}  // namespace game
