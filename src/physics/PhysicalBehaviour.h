#pragma once
// The component on every simulated object: its material and the state the material simulation
// works on (temperature, fire, charge, wetness, stabs), its mass rules, grid and holding points,
// selection outline and effect particles. It enters the world registry before its first frame
// and leaves it when destroyed.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "physics/Penetration.h"
#include "physics/PhysicalProperties.h"
#include "platform/ComponentClass.h"
#include "platform/Event.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/SerialisableIdentity.h"

// Arrays of bools: std::vector<bool> hands out proxies, not bool&, so it reads on its own.
template <>
struct engine::MemberTraits<std::vector<bool>> {
  static const char* Name() { return "array"; }
  static Value Write(const std::vector<bool>& v) {
    Value::Array a;
    for (bool b : v) a.emplace_back(b);
    return Value(std::move(a));
  }
  static bool Read(const Value& v, std::vector<bool>& out, std::string& error) {
    if (!v.IsArray()) {
      error = std::string("expected array, got ") + v.KindName();
      return false;
    }
    std::vector<bool> result;
    for (size_t i = 0; i < v.Size(); ++i) {
      bool b = false;
      if (!MemberTraits<bool>::Read(v.AsArray()[i], b, error)) {
        error = "[" + std::to_string(i) + "]: " + error;
        return false;
      }
      result.push_back(b);
    }
    out = std::move(result);
    return true;
  }
};

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ContextMenuOptionComponent;
struct Shot;
struct Zap;

class PhysicalBehaviour : public engine::Component {
  SANDBOX_COMPONENT(PhysicalBehaviour)
  // What every frame and step reads comes first, in a few cache lines: a crowd's limbs are
  // walked through many times a frame, and the rest of this object is rarely looked at.
  bool onFire_ = false;
  bool registered_ = false;
  bool showOutline_ = false;

 public:
  bool SimulateTemperature = true;  // both read by every step, so beside the flags above
  bool ForceNoCharge = false;

 private:
  float burnProgress_ = 0;
  float burnIntensity_ = 0;
  float charge_ = 0;

 public:
  const PhysicalProperties* Properties = nullptr;
  engine::Handle<engine::Rigidbody2D> rigidbody;
  float Temperature = 0;
  float Wetness = 0;
  float ObjectArea = 0;
  float TemperatureWhenBurningLerpMultiplier = 1;
  float BurningProgressionMultiplier = 1;
  float seed = 0;
  int intSeed = 0;
  float slideIntensity = 0;
  bool isSliding = false;
  bool slideSilent_ = false;  // the loop plays muted at volume 0: nothing to tell it until sliding
  bool ForceNoChargeParticles = false;
  bool ChargeBurns = true;
  bool isDisintegrated = false;
  bool dirtyFire = false, dirtyCharged = false, dirtySmoke = false, dirtyBubble = false;
  uint32_t stabWoundCount = 0;
  engine::Handle<engine::AudioSource> slidingAudioSource;
  engine::Handle<engine::ParticleSystem> FireParticleSystem, ChargedParticleSystem, SmokeParticleSystem,
      BubbleParticleSystem;
  std::vector<Penetration> penetrations;
  std::vector<Penetration> victimPenetrations;
  std::vector<engine::Handle<PhysicalBehaviour>> beingStabbedBy;

  static float AmbientTemperature;

  // Material, set-up and registry.
  std::vector<engine::Handle<engine::Collider2D>> colliders;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<ContextMenuOptionComponent> ContextMenuOptions;
  engine::Handle<engine::AudioSource> audioSource;
  float SoundVolumeBoost = 0;
  std::string ignitionSound;
  std::vector<std::string> OverrideImpactSounds;
  std::vector<std::string> OverrideShotSounds;
  engine::Handle<engine::GameObject> selectionOutlineObject;
  std::vector<engine::Vec3> HoldingPositions;
  int GridRes = 4;
  std::vector<engine::Vec2> LocalColliderGridPoints;
  int LocalGridPointLength = 0;

  // Contacts and sliding.
  engine::ContactPoint2D contactBuffer[engine::Collision::kMaxPoints];

  // Mass and gravity.
  float TrueInitialMass = 1;
  float InitialMass = 1;
  float InitialGravityScale = 1;
  bool IsWeightless = false;

  // Material state.
  float EnergyWireResistance = 1;
  bool IsInLava = false;
  bool beingHeldByGripper = false;

  // Stabbing.
  std::vector<engine::Handle<engine::Collider2D>> ignoredColliders;
  bool StabCausesWound = true;
  float LooseEndSize = 0.49f;
  float StabReleaseSpeedModifier = 1;
  std::vector<UniqueId> serialisable_victims;
  std::vector<float> serialisable_durations;
  std::vector<SharpAxis> serialisable_axes;
  std::vector<engine::Vec2> serialisable_anchors;
  std::vector<bool> serialisable_active;

  // Behaviour flags.
  bool SendUserPropagation = true;
  float ActivationPropagationDelay = 0.1f;
  bool ReflectsLasers = false;
  bool AbsorbsLasers = true;
  bool Resizable = true;
  bool Deletable = true;
  bool Disintegratable = true;
  bool DisplayBloodDecals = true;
  bool SpawnSpawnParticles = true;
  bool ForceContinuous = false;

  // Effect particles, made on first need.
  std::string FireParticlePrefab = "Prefabs/FireParticle";
  std::string ChargedParticlePrefab = "Prefabs/ChargedParticles";
  std::string SmokeParticlePrefab = "Prefabs/SmokeParticle";
  std::string BubbleParticlePrefab = "Prefabs/BubbleVFX";

  engine::Event<PhysicalBehaviour> OnDisintegration;

  // Properties.
  bool OnFire() const { return onFire_; }
  void SetOnFire(bool on) { onFire_ = on; }
  float BurnProgress() const { return burnProgress_; }
  void SetBurnProgress(float v) { burnProgress_ = v; }
  float BurnIntensity() const { return burnIntensity_; }
  void SetBurnIntensity(float v) { burnIntensity_ = v; }
  bool ShowOutline() const { return showOutline_; }
  void SetShowOutline(bool on);
  float Charge() const { return ForceNoCharge ? 0.0f : charge_; }
  void SetCharge(float v) { charge_ = v; }
  bool IsBeingStabbed() const { return stabWoundCount != 0; }
  float GetChargeWithWireResistance() const { return Charge() * EnergyWireResistance; }
  // The rigid body's velocity after the last frame's updates (the world notes it for every
  // body at the end of each frame).
  engine::Vec2 previousVelocity() const;
  engine::Vec2 GetPreviousVel() const { return previousVelocity(); }
  bool IsStatic() const {  // inline: every hook of every object asks first
    const engine::Rigidbody2D* rb = rigidbody.Get();
    return !rb || rb->bodyType() == engine::RigidbodyType2D::Static;
  }

  // Mass.
  void RecalculateMassBasedOnSize();
  void MakeWeightless();
  void MakeWeightful();

  // Grid and holding points.
  static bool IsInsideOf(const std::vector<engine::Handle<engine::Collider2D>>& colliders,
                         engine::Vec2 globalPoint);
  void BakeColliderGridPoints();
  engine::Vec2 GetLowestGlobalGridPoint() const;
  std::vector<engine::Vec2> GetGlobalGridPointsUnder(float y) const;
  engine::Vec2 GetNearestLocalHoldingPoint(engine::Vec2 worldPoint, float& distance) const;

  void Disintegrate();
  // A one-shot on the impact source at a volume, leaving its main clip alone.
  void PlayOneShot(const std::string& clipPath, float volume);
  void PlayClipOnce(const std::string& clipPath);
  void HaltPropagation() { ActivationPropagationDelay = -1; }
  void HaltNextPropagation();

  // Effect particles: made once each, as children that emit from this object's sprite.
  engine::ParticleSystem* GetOrCreateFireParticles();
  engine::ParticleSystem* GetOrCreateChargedParticles();
  engine::ParticleSystem* GetOrCreateSmokeParticles();
  engine::ParticleSystem* GetOrCreateBubbleParticles();
  // Any particle template placed as an effect child (the spawn effect uses it too).
  engine::ParticleSystem* CreateEffect(const std::string& resourcePath);

  // Stabs: the joint that holds a victim, and its release.
  void DoStab(PhysicalBehaviour& victim, const SharpAxis& axis, Penetration penetration);
  void ReleaseStab(Penetration& p);

  // Contacts, sounds and shots.
  void HandleSounds(const engine::Collision& collision, int contactCount);
  void CalculateSliding(const engine::Collision& collision);
  void HandleSlidingSounds();
  void Shot(const ::game::Shot& shot);
  void ExitShot(const ::game::Shot& shot);
  void SpawnShotImpact(engine::Vec2 point, engine::Vec2 normal, float scale);

  // Heat and fire.
  float GetHeatCapacity() const;
  void Ignite(bool ignoreFlammability);
  void Extinguish() { onFire_ = false; }
  void SetParticleEmission();
  void AffectSurroundings();

  // Charge.
  void Shocked(const Zap& zap);
  void ChargeArc(const engine::Collision& collision);
  void ChargeConduct(const engine::Collision& collision);
  void ShareChargeThroughStabs();
  void ShareChargeWith(PhysicalBehaviour& other);

  // Snapshots.
  void OnBeforeSerialise();
  void OnAfterDeserialise(const std::vector<engine::GameObject*>& objects);

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDestroyed() override;
  // Physics events for its colliders (taken in Describe).
  void OnContactBegin(const engine::Collision& collision);
  void OnContactStay(const engine::Collision& collision);
  void OnContactEnd(const engine::Collision& collision);

 private:
  void ChargeStep();
  void TemperatureStep();
  void ChargeParticles();
  // Noise of the scene's scaled time, as the fire and charge rules use it.
  float Noise(float timeFactor, float y) const;

  void CreateOutlineObject();
  engine::ParticleSystem* MakeEffectOnce(const std::string& path,
                                         engine::Handle<engine::ParticleSystem>& slot, bool& dirty);

  engine::Color fireColourMin_, fireColourMax_;  // the flame effect's own colours
};

void RegisterPhysicsGameClasses();
// Scenario commands: ignite, extinguish, heat, charge, shock.
void RegisterPhysicsScenarioCommands();

}  // namespace game
