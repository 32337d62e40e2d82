#pragma once
// The component on every simulated object: its material and the state the material simulation
// works on, its mass rules, grid and holding points and selection outline. Split by concern:
// heat, fire, charge and wetness (MaterialState), impacts and their sounds (ImpactState), the
// stab lists (StabState) and effect particles (EffectParticles); the last two are made when
// first needed. It enters the world registry before its first frame and leaves it when destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "physics/ImpactState.h"
#include "physics/MaterialState.h"
#include "physics/PhysicalProperties.h"
#include "platform/ComponentClass.h"
#include "platform/Event.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/ContextMenuOptionComponent.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
struct Collision;
}  // namespace engine

namespace game {

struct EffectParticles;
struct Penetration;
struct SharpAxis;
struct Shot;
class DecalInstruction;
class MaterialSystem;
struct StabState;
struct Zap;

// The material state comes first, with the flags and handles every step reads: a crowd's limbs
// are walked through many times a frame, and the rest of this object is rarely looked at.
class PhysicalBehaviour : public engine::Component, public MaterialState, public ImpactState {
  SANDBOX_COMPONENT(PhysicalBehaviour)
  friend class MaterialState;
  friend class MaterialSystem;
  bool showOutline_ = false;
  bool outlineAllowed_ = false;  // a moving object, started: its outline may be made

 public:
  bool isDisintegrated = false;
  float ObjectArea = 0;
  uint32_t stabWoundCount = 0;

  static constexpr float AmbientTemperature = 0;

  PhysicalBehaviour();
  ~PhysicalBehaviour() override;

  // Material, set-up and registry.
  std::vector<engine::Handle<engine::Collider2D>> colliders;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  ContextMenuOptionsAccess ContextMenuOptions{*this};
  engine::Handle<engine::GameObject> selectionOutlineObject;
  std::vector<engine::Vec3> HoldingPositions;
  int GridRes = 4;
  std::vector<engine::Vec2> LocalColliderGridPoints;
  int LocalGridPointLength = 0;

  // Mass and gravity.
  float TrueInitialMass = 1;
  float InitialMass = 1;
  float InitialGravityScale = 1;
  bool IsWeightless = false;

  bool beingHeldByGripper = false;  // a machine's hand holds it

  // Stabbing settings; the lists are in StabState.
  bool StabCausesWound = true;
  float LooseEndSize = 0.49f;
  float StabReleaseSpeedModifier = 1;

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

  engine::Event<PhysicalBehaviour> OnDisintegration;

  // The parts made when first needed. Find* gives null (or, for reading members, the
  // defaults) while there is none.
  StabState& Stabs();
  const StabState* FindStabs() const { return stabs_.get(); }
  const StabState& StabsOrDefaults() const;
  EffectParticles& Effects();
  const EffectParticles* FindEffects() const { return effects_.get(); }
  const EffectParticles& EffectsOrDefaults() const;

  // Properties.
  bool ShowOutline() const { return showOutline_; }
  void SetShowOutline(bool on);
  bool IsBeingStabbed() const { return stabWoundCount != 0; }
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
  // The impact and sliding sound sources, made the first time a sound is to play (never for a
  // static object): a crowd at rest has none.
  engine::AudioSource* ImpactAudio();
  engine::AudioSource* SlidingAudio();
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
  // A hit's sound, from its first point's impulse.
  void HandleSounds(float impulse, int contactCount);
  void CalculateSliding(const engine::Collision& collision);
  void HandleSlidingSounds();
  void Shot(const ::game::Shot& shot);
  // A mark of some kind painted onto this object (blood, a blast mark), by a controller per kind.
  void Decal(const ::game::DecalInstruction& instruction);
  void ExitShot(const ::game::Shot& shot);
  void SpawnShotImpact(engine::Vec2 point, engine::Vec2 normal, float scale);

  // Heat and fire.
  float GetHeatCapacity() const;
  void Ignite(bool ignoreFlammability);
  void SetParticleEmission();
  void AffectSurroundings();
  // Nothing its heat, fire, charge and wetness steps would change: not burning, dry, cold and
  // uncharged, or with a temperature or charge so close to nothing that the step's change
  // rounds away (and unable to catch).
  bool MaterialAtRest() const;
  // At rest, and no stab partner is not: such an object leaves the material system.
  bool MaterialSettled() const;
  // No sliding sound to start or fade.
  bool SlidingQuiet() const;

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
  void MaterialFrame();  // burning, drying, flames and handing on, once a frame
  void ChargeParticles();
  // Noise of the scene's scaled time, as the fire and charge rules use it.
  float Noise(float timeFactor, float y) const;

  void CreateOutlineObject();
  engine::ParticleSystem* MakeEffectOnce(const std::string& path,
                                         engine::Handle<engine::ParticleSystem>& slot, bool& dirty);

  std::unique_ptr<StabState> stabs_;
  std::unique_ptr<EffectParticles> effects_;
};

void RegisterPhysicsGameClasses();
// Scenario commands: ignite, extinguish, heat, charge, shock.
void RegisterPhysicsScenarioCommands();

}  // namespace game
