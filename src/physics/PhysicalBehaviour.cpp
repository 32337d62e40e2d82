/*
 * Runs a physical object's life outside its stepping: it gathers the sprite, body and colliders on
 * creation, draws seeds, registers and settles the mass on start, and lets go of its stabs and the
 * material system on destruction. Rarely needed state, such as stabs, effects, the outline and
 * audio sources, is made on first use, and const readers get shared defaults instead. DoStab joins
 * two objects and records the stab on both; snapshots pack stabs into parallel lists and rebuild
 * them through DoStab. Registration has to come before waking, because the material system turns
 * an unregistered object away.
 */
#include "physics/PhysicalBehaviour.h"

#include <cmath>
#include <functional>

#include "physics/DecalControllerBehaviour.h"
#include "physics/EffectParticles.h"
#include "physics/MaterialSystem.h"
#include "physics/Optout.h"
#include "physics/StabState.h"
#include "physics/Utils.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteOutline.h"
#include "platform/render/SpriteRenderer.h"
#include "world/ContextMenuOptionComponent.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace game {

using engine::Collider2D;
using engine::Handle;
using engine::Log;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

// Constructor and destructor are defaulted here, where StabState and EffectParticles are complete
// types: a unique_ptr needs the full type to delete what it holds.
PhysicalBehaviour::PhysicalBehaviour() = default;
PhysicalBehaviour::~PhysicalBehaviour() = default;

// Makes the stab state on first call, so call this only to write. The state lives on the heap and
// is not replaced here, so a reference stays good while other stabs are added.
StabState& PhysicalBehaviour::Stabs() {
  if (!stabs_) stabs_ = std::make_unique<StabState>();
  return *stabs_;
}

// For reading without creating anything. Do not hold on to the result: while there is no state it
// refers to one constant shared by all objects, and a later Stabs() makes a separate one that the
// old reference will not show.
const StabState& PhysicalBehaviour::StabsOrDefaults() const {
  static const StabState kNone;
  return stabs_ ? *stabs_ : kNone;
}

// Same arrangement as Stabs(): a write makes the part, while EffectsOrDefaults() reads the
// defaults without making it.
EffectParticles& PhysicalBehaviour::Effects() {
  if (!effects_) effects_ = std::make_unique<EffectParticles>();
  return *effects_;
}

const EffectParticles& PhysicalBehaviour::EffectsOrDefaults() const {
  static const EffectParticles kNone;
  return effects_ ? *effects_ : kNone;
}

namespace {
// Members kept in a part made on first need: reading one gives the default while there is none.
template <class M>
void StabMember(engine::ClassBuilder<PhysicalBehaviour>& c, const char* name, M StabState::*field) {
  // The first lambda serves reads and the second writes. Saving or dumping an object that has no
  // stabs therefore allocates nothing, while loading a packed list creates the state that
  // OnAfterDeserialise then finds.
  c.MemberVia<M>(
      name, [field](const PhysicalBehaviour& p) -> const M& { return p.StabsOrDefaults().*field; },
      [field](PhysicalBehaviour& p) -> M& { return p.Stabs().*field; });
}
template <class M>
void SoundMember(engine::ClassBuilder<PhysicalBehaviour>& c, const char* name, M SoundOverrides::*field) {
  c.MemberVia<M>(
      name, [field](const PhysicalBehaviour& p) -> const M& { return p.OverridesOrNone().*field; },
      [field](PhysicalBehaviour& p) -> M& { return p.Overrides().*field; });
}
template <class M>
void EffectMember(engine::ClassBuilder<PhysicalBehaviour>& c, const char* name, M EffectParticles::*field) {
  c.MemberVia<M>(
      name, [field](const PhysicalBehaviour& p) -> const M& { return p.EffectsOrDefaults().*field; },
      [field](PhysicalBehaviour& p) -> M& { return p.Effects().*field; });
}
}  // namespace

SANDBOX_DEFINE_COMPONENT(PhysicalBehaviour)
void PhysicalBehaviour::Describe(engine::ClassBuilder<PhysicalBehaviour>& c) {
  using P = PhysicalBehaviour;
  // Marks values that are not saved because they are found again at run time: OnStart works out
  // InitialMass, ObjectArea and the seeds, and stabWoundCount climbs again as DoStab rebuilds each
  // stab.
  constexpr uint32_t kState = engine::kMemberNonSerialised;
  c.On<engine::ContactBegin>(&P::OnContactBegin);
  c.On<engine::ContactStay>(&P::OnContactStay);
  c.On<engine::ContactEnd>(&P::OnContactEnd);
  c.Member("Properties", &P::Properties);
  c.Member("SoundVolumeBoost", &P::SoundVolumeBoost);
  SoundMember(c, "OverrideImpactSounds", &SoundOverrides::OverrideImpactSounds);
  SoundMember(c, "OverrideShotSounds", &SoundOverrides::OverrideShotSounds);
  c.Member("HoldingPositions", &P::HoldingPositions);
  c.Member("GridRes", &P::GridRes);
  c.Member("LocalColliderGridPoints", &P::LocalColliderGridPoints);
  c.Member("TrueInitialMass", &P::TrueInitialMass, engine::kMemberSkip);
  c.Member("InitialMass", &P::InitialMass, kState);
  c.Member("InitialGravityScale", &P::InitialGravityScale, kState);
  c.Member("IsWeightless", &P::IsWeightless);
  // Assigning to Temperature goes through MaterialValue, so a changed value wakes a registered
  // object; before registration it is simply stored.
  c.Property<float>(
      "Temperature", [](const P& p) { return p.Temperature.get(); }, [](P& p, float v) { p.Temperature = v; });
  c.Member("SimulateTemperature", &P::SimulateTemperature);
  c.Member("TemperatureWhenBurningLerpMultiplier", &P::TemperatureWhenBurningLerpMultiplier);
  c.Member("BurningProgressionMultiplier", &P::BurningProgressionMultiplier);
  c.Member("ObjectArea", &P::ObjectArea, kState);
  // Written through the setters, which wake the object in the material system.
  c.Property<bool>("OnFire", [](const P& p) { return p.onFire_; }, [](P& p, bool v) { p.SetOnFire(v); });
  c.Property<float>(
      "BurnProgress", [](const P& p) { return p.burnProgress_; }, [](P& p, float v) { p.SetBurnProgress(v); });
  c.Property<float>(
      "burnIntensity", [](const P& p) { return p.burnIntensity_; }, [](P& p, float v) { p.SetBurnIntensity(v); });
  c.Property<float>(
      "Wetness", [](const P& p) { return p.Wetness.get(); }, [](P& p, float v) { p.Wetness = v; });
  // Reads the stored charge rather than Charge(), which gives 0 under ForceNoCharge; the real
  // value is thus kept even while it is suppressed.
  c.Property<float>("charge", [](const P& p) { return p.charge_; }, [](P& p, float v) { p.SetCharge(v); });
  c.Member("ForceNoCharge", &P::ForceNoCharge);
  c.Member("ForceNoChargeParticles", &P::ForceNoChargeParticles);
  c.Member("ChargeBurns", &P::ChargeBurns);
  c.Member("EnergyWireResistance", &P::EnergyWireResistance);
  c.Member("IsInLava", &P::IsInLava, kState);
  c.Member("beingHeldByGripper", &P::beingHeldByGripper, kState);
  c.Member("stabWoundCount", &P::stabWoundCount, kState);
  c.Member("StabCausesWound", &P::StabCausesWound);
  c.Member("LooseEndSize", &P::LooseEndSize);
  c.Member("StabReleaseSpeedModifier", &P::StabReleaseSpeedModifier);
  StabMember(c, "serialisable_victims", &StabState::serialisable_victims);
  StabMember(c, "serialisable_durations", &StabState::serialisable_durations);
  StabMember(c, "serialisable_axes", &StabState::serialisable_axes);
  StabMember(c, "serialisable_anchors", &StabState::serialisable_anchors);
  StabMember(c, "serialisable_active", &StabState::serialisable_active);
  c.Member("SendUserPropagation", &P::SendUserPropagation);
  c.Member("ActivationPropagationDelay", &P::ActivationPropagationDelay);
  c.Member("ReflectsLasers", &P::ReflectsLasers);
  c.Member("AbsorbsLasers", &P::AbsorbsLasers);
  c.Member("Resizable", &P::Resizable);
  c.Member("Deletable", &P::Deletable);
  c.Member("Disintegratable", &P::Disintegratable);
  c.Member("DisplayBloodDecals", &P::DisplayBloodDecals);
  c.Member("SpawnSpawnParticles", &P::SpawnSpawnParticles);
  c.Member("ForceContinuous", &P::ForceContinuous);
  c.Member("isDisintegrated", &P::isDisintegrated);
  EffectMember(c, "FireParticlePrefab", &EffectParticles::FireParticlePrefab);
  EffectMember(c, "ChargedParticlePrefab", &EffectParticles::ChargedParticlePrefab);
  EffectMember(c, "SmokeParticlePrefab", &EffectParticles::SmokeParticlePrefab);
  EffectMember(c, "BubbleParticlePrefab", &EffectParticles::BubbleParticlePrefab);
  c.Member("seed", &P::seed, kState);
  c.Member("intSeed", &P::intSeed, kState);
  c.Member("isSliding", &P::isSliding, kState);
  c.Member("slideIntensity", &P::slideIntensity, kState);
  c.Handle(msg::Disintegrate, &P::Disintegrate);
  c.Handle(msg::Shot, &P::Shot);
  c.Handle(msg::Decal, &P::Decal);
  c.Handle(msg::ExitShot, &P::ExitShot);
  c.Handle(msg::Shocked, &P::Shocked);
  c.Handle(msg::OnBeforeSerialise, &P::OnBeforeSerialise);
  c.Handle(msg::OnAfterDeserialise, &P::OnAfterDeserialise);
}

// ---- creation and set-up ----------------------------------------------------------------------

void PhysicalBehaviour::OnCreate() {
  // The object is not registered yet, so this write wakes nothing; OnStart decides later whether
  // the object has to be stepped.
  Temperature = AmbientTemperature;
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  rigidbody = gameObject().GetComponent<Rigidbody2D>();
  // Bodies never take their mass from collider area here, so the template's mass is the truth.
  if (Rigidbody2D* rb = rigidbody.Get()) TrueInitialMass = rb->mass();
  colliders.clear();
  // Triggers are left out, so the physics material set in OnStart reaches solid colliders only.
  for (Collider2D* c : gameObject().GetComponents<Collider2D>())
    if (!c->isTrigger()) colliders.emplace_back(c);
}

void PhysicalBehaviour::OnStart() {
  LocalGridPointLength = static_cast<int>(LocalColliderGridPoints.size());
  // Without properties the object stops here: it stays unregistered, so MaterialChanged and Wake
  // ignore it, and it takes no random numbers from the scene's stream.
  if (!Properties) {
    Log::Error(gameObject().name + " does not have PhysicalProperties assigned");
    return;
  }
  // Points that came with the template or snapshot are kept; baking is only for dynamic bodies
  // that have none.
  Rigidbody2D* rb = rigidbody.Get();
  if (rb && rb->bodyType() == engine::RigidbodyType2D::Dynamic && LocalColliderGridPoints.empty())
    BakeColliderGridPoints();

  // From the scene's stream, never reseeding it: objects made in the same order get the same.
  engine::Random& random = scene().random();
  seed = random.Range(-1500.0f, 1500.0f);
  intSeed = random.Range(-1500, 1500);

  // Only an object that already has overrides gets the default written in; asking HasOverrides()
  // first avoids making the part just for this.
  if (HasOverrides()) Overrides().ignitionSound = SoundOverrides::DefaultIgnitionSound;
  // Has to be read before MakeWeightless below sets the body's gravity to 0, since MakeWeightful
  // puts this value back.
  if (rb) InitialGravityScale = rb->gravityScale();
  ObjectArea = 0;
  if (engine::SpriteRenderer* sr = spriteRenderer.Get(); sr && sr->sprite) {
    // World bounding box of the sprite's rectangle, as placed.
    const engine::Affine2 m = transform().WorldMatrix();
    Vec2 lo = sr->sprite->boundsMin(), hi = sr->sprite->boundsMax();
    // All four corners are transformed, not just lo and hi, because under rotation any of them may
    // be the outermost.
    Vec2 corners[4] = {m.Point(lo), m.Point({hi.x, lo.y}), m.Point(hi), m.Point({lo.x, hi.y})};
    Vec2 mn = corners[0], mx = corners[0];
    for (Vec2 p : corners) {
      mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y)};
      mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y)};
    }
    // The value is the length of the box's diagonal, not width times height: a box 3 wide and 4
    // high gives 5. Without a sprite it stays 0.
    ObjectArea = (mx - mn).Length();
  }
  if (rb) {
    rb->SetInterpolation(Global::CurrentInterpolationMode(scene()));
    InitialMass = rb->mass();
  }

  if (!IsStatic()) {
    for (auto& h : colliders)
      if (Collider2D* c = h.Get()) c->SetMaterial(Properties->PhysicMaterial);
    // Static objects never get here, so SetShowOutline creates no outline for them.
    outlineAllowed_ = true;  // the outline itself is made when first shown
  }

  SetShowOutline(false);
  if (rb) rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Discrete);

  // In a scene without a Global the object stays unregistered and its material is not simulated.
  if (Global* g = Global::main(scene())) {
    g->Register(*this);
    registered_ = true;
  }
  // Only what is hot, burning, charged or wet is stepped; the rest waits until something is.
  if (registered_ && !MaterialSettled()) {
    // Wake also brings in the partners of any stab, so it is used here instead of leaving the
    // hooks running by themselves.
    scene().System<MaterialSystem>().Wake(*this);
  } else {
    // The object is not in the active set, so nobody else would put these hooks to sleep. The
    // frame hook stays awake for a registered object whose sliding is not quiet, the same test
    // AfterFrame makes when an object leaves the set.
    SleepHook(kHookPhysicsStep);
    if (!registered_ || SlidingQuiet()) SleepHook(kHookFrame);
  }

  // Comes before MakeWeightless, which takes the body's mass at that moment as InitialMass. For an
  // object of normal weight this also replaces the InitialMass read above with the scaled one.
  RecalculateMassBasedOnSize();
  if (IsWeightless) MakeWeightless();
  if (isDisintegrated) {
    isDisintegrated = false;  // so that the call below does its work again
    Disintegrate();
  }
  if (SpawnSpawnParticles) CreateEffect("Prefabs/SpawnParticles");
}

engine::Vec2 PhysicalBehaviour::previousVelocity() const {
  const Rigidbody2D* rb = rigidbody.Get();
  return rb ? rb->frameVelocity() : engine::Vec2{};
}

// Only stabs this object made are released here, as their joints sit on this object. registered_
// is cleared last, and from then on a write to heat or charge no longer tries to wake the object.
void PhysicalBehaviour::OnDestroyed() {
  if (stabs_)
    for (auto& p : stabs_->penetrations) ReleaseStab(p);
  if (registered_)
    if (Global* g = Global::main(scene())) g->Unregister(*this);
  if (MaterialSystem* m = scene().FindSystem<MaterialSystem>()) m->Remove(*this);
  registered_ = false;
}

// ---- outline ----------------------------------------------------------------------------------

void PhysicalBehaviour::CreateOutlineObject() {
  engine::GameObject* o = scene().CreateObject("Outline", &gameObject());
  o->transform().SetLocalPosition({});
  o->transform().SetLocalRotation(0);
  o->transform().SetLocalScale({1, 1, 1});
  // Marks the child as a helper, which keeps it out of snapshots; each object makes its own
  // outline again when one is needed.
  o->AddComponent<Optout>();
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sortingLayer = "Top";
  // Stands in when the object has no sprite renderer; otherwise the order is worked out again from
  // the sprite's own below.
  r->sortingOrder = Utils::OutlineOrder(Utils::kSelectionOutlineOrder, 0);
  if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
    r->sprite = engine::OutlineOf(sr->sprite);
    r->sortingOrder = Utils::OutlineOrder(Utils::kSelectionOutlineOrder, sr->sortingOrder);
  }
  if (Global* g = Global::main(scene())) r->material = g->SelectionOutlineMaterial;
  selectionOutlineObject = o;
}

// The wish is recorded even when no outline can be made. The child is created on the first request
// to show it and after that only switched on and off, so calling this with false creates nothing.
void PhysicalBehaviour::SetShowOutline(bool on) {
  showOutline_ = on;
  if (on && outlineAllowed_ && !selectionOutlineObject && !IsBeingDestroyed()) CreateOutlineObject();
  if (engine::GameObject* o = selectionOutlineObject.Get()) o->SetActive(on);
}

// ---- mass -------------------------------------------------------------------------------------

void PhysicalBehaviour::RecalculateMassBasedOnSize() {
  Vec3 s = transform().lossyScale();
  // Always starts from the template's mass, so repeated calls do not compound. The absolute values
  // matter because a mirrored object has a negative scale: mass 2 at scale (-3, 2) gives 12. While
  // the object is weightless only InitialMass changes and the body keeps its reduced mass.
  InitialMass = TrueInitialMass * std::fabs(s.x) * std::fabs(s.y);
  if (!IsWeightless)
    if (Rigidbody2D* rb = rigidbody.Get()) rb->SetMass(InitialMass);
}

void PhysicalBehaviour::MakeWeightless() {
  Rigidbody2D* rb = rigidbody.Get();
  if (rb) {
    rb->SetGravityScale(0);
    float m = rb->mass();
    InitialMass = m;
    // Brings the mass down to a fiftieth but not below 0.02, and leaves lighter bodies as they
    // are: 5 becomes 0.1, 0.5 becomes 0.02, and 0.01 stays 0.01.
    rb->SetMass(std::fmax(std::fmin(m, 0.02f), m * 0.02f));
  }
  IsWeightless = true;
}

void PhysicalBehaviour::MakeWeightful() {
  // IsWeightless is still true during this call, so it only refreshes InitialMass; that is why the
  // body's mass is set separately below.
  RecalculateMassBasedOnSize();
  if (Rigidbody2D* rb = rigidbody.Get()) {
    rb->SetMass(InitialMass);
    rb->SetGravityScale(InitialGravityScale);
  }
  IsWeightless = false;
}

// ---- grid and holding points --------------------------------------------------------------------

bool PhysicalBehaviour::IsInsideOf(const std::vector<Handle<Collider2D>>& cs, Vec2 p) {
  for (auto& h : cs)
    if (Collider2D* c = h.Get(); c && c->OverlapPoint(p)) return true;
  return false;
}

void PhysicalBehaviour::BakeColliderGridPoints() {
  Log::Debug("Baking collider grid points...");
  scene().System<engine::PhysicsWorld>().SyncTransforms(gameObject());  // a body placed by code this frame
  std::vector<Handle<Collider2D>> own;
  for (Collider2D* c : gameObject().GetComponents<Collider2D>())
    if (!c->isTrigger()) own.emplace_back(c);
  // The box grows from the object's position, so it takes in that point even when the colliders
  // lie to one side of it.
  Vec2 pos = transform().position().xy();
  Vec2 mn = pos, mx = pos;
  for (auto& h : own) {
    engine::Bounds2D b = h->bounds();
    mn = {std::fmin(mn.x, b.min.x), std::fmin(mn.y, b.min.y)};
    mx = {std::fmax(mx.x, b.max.x), std::fmax(mx.y, b.max.y)};
  }
  Vec2 centre = (mn + mx) * 0.5f;
  // Shrunk slightly so that the outermost points fall just inside the colliders' edges instead of
  // exactly on them, where the overlap test could go either way.
  Vec2 size = (mx - mn) * 0.999f;
  Vec2 left = centre - size * 0.5f;
  // At least 1, which keeps the divisions below from dividing by zero. A resolution of 4 tries 5
  // by 5, so 25 points.
  int res = GridRes > 0 ? GridRes : 1;
  float gapX = size.x / static_cast<float>(res), gapY = size.y / static_cast<float>(res);
  Log::Debug([&] {
    return "size: (" + std::to_string(size.x) + ", " + std::to_string(size.y) +
           "), res: " + std::to_string(GridRes) + ", GridGapX: " + std::to_string(gapX) +
           ", GridGapY: " + std::to_string(gapY);
  });
  std::vector<Vec2> taken, local;
  for (int i = 0; i <= res; ++i)
    for (int j = 0; j <= res; ++j) {
      Vec2 p{left.x + gapX * static_cast<float>(j), left.y + gapY * static_cast<float>(i)};
      bool tooClose = false;
      // Thins out the grid on small objects. With columns 0.01 apart, the first row keeps point 0,
      // drops 1 and 2, and keeps 3. Each point is compared with all those kept before it, so the
      // cost rises quickly with the resolution.
      for (Vec2 q : taken) tooClose = tooClose || Vec2::Distance(p, q) < 0.025f;
      if (tooClose) continue;
      // Recorded before the inside test, so a point outside the colliders also rules out its close
      // neighbours.
      taken.push_back(p);
      // Stored in local space, so the points follow the object as it moves, turns or is scaled.
      if (IsInsideOf(own, p)) local.push_back(transform().InverseTransformPoint(p));
    }
  LocalColliderGridPoints = std::move(local);
  LocalGridPointLength = static_cast<int>(LocalColliderGridPoints.size());
  Log::Debug([&] { return "Bake success: " + std::to_string(LocalGridPointLength) + " points"; });
}

Vec2 PhysicalBehaviour::GetLowestGlobalGridPoint() const {
  // With no points the answer is the world origin, which a caller cannot tell from a real point;
  // the warning is the only sign.
  if (LocalColliderGridPoints.empty()) {
    Log::Warning(gameObject().name + " hasn't baked their local collider grid points");
    return {};
  }
  Vec2 best = transform().TransformPoint(LocalColliderGridPoints[0]);
  for (Vec2 l : LocalColliderGridPoints) {
    Vec2 p = transform().TransformPoint(l);
    if (p.y < best.y) best = p;
  }
  return best;
}

std::vector<Vec2> PhysicalBehaviour::GetGlobalGridPointsUnder(float y) const {
  // An unbaked object answers with its own position, whatever y is. A baked one with nothing below
  // y gives an empty list, so callers must expect both.
  if (LocalColliderGridPoints.empty()) {
    Log::Warning(gameObject().name + " hasn't baked their local collider grid points");
    return {transform().position().xy()};
  }
  std::vector<Vec2> out;
  for (Vec2 l : LocalColliderGridPoints) {
    Vec2 p = transform().TransformPoint(l);
    if (p.y < y) out.push_back(p);
  }
  return out;
}

Vec2 PhysicalBehaviour::GetNearestLocalHoldingPoint(Vec2 worldPoint, float& distance) const {
  // The distance handed back is squared and in local units: a point 3 across and 4 up from the
  // nearest hold gives 25. With no holding positions it stays at the largest float and the point
  // returned is (0, 0).
  distance = std::numeric_limits<float>::max();
  Vec2 local = transform().InverseTransformPoint(worldPoint), best{};
  for (const Vec3& h : HoldingPositions) {
    float d = (h.xy() - local).SqrLength();
    if (d <= distance) {  // the last one wins a tie
      distance = d;
      best = h.xy();
    }
  }
  return best;
}

// ---- disintegration, sounds, propagation ----------------------------------------------------------

void PhysicalBehaviour::Disintegrate() {
  // The last test makes repeated calls do nothing. Static objects and those marked as not
  // deletable or not disintegratable are left whole.
  if (IsStatic() || !Disintegratable || !Deletable || isDisintegrated) return;
  // Raised first, while the object is still active and its parts are enabled, so listeners see it
  // intact and with isDisintegrated still false.
  OnDisintegration.Raise(*this);
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(false);
  for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true))
    r->SetEnabled(false);
  for (Rigidbody2D* b : gameObject().GetComponentsInChildren<Rigidbody2D>(true)) b->SetSimulated(false);
  // The object is hidden and taken out of the simulation, not destroyed. The flag set next is a
  // saved member, which lets OnStart repeat this after loading.
  gameObject().SetActive(false);
  isDisintegrated = true;
}

engine::AudioSource* PhysicalBehaviour::ImpactAudio() {
  if (engine::AudioSource* a = audioSource.Get()) return a;
  // Callers must handle null: static objects, dying ones and those without properties get no
  // source.
  if (IsStatic() || IsBeingDestroyed() || !Properties) return nullptr;
  auto* a = gameObject().AddComponent<engine::AudioSource>();
  a->playOnAwake = false;
  a->spatialBlend = 1;
  // The boost widens the range and is read once, as the source is made: a boost of 2 gives
  // distances 3 and 27.
  a->minDistance = SoundVolumeBoost + 1;
  a->maxDistance = SoundVolumeBoost + 25;
  audioSource = a;
  return a;
}

engine::AudioSource* PhysicalBehaviour::SlidingAudio() {
  if (engine::AudioSource* s = slidingAudioSource.Get()) return s;
  if (IsStatic() || IsBeingDestroyed() || !Properties) return nullptr;
  auto* s = gameObject().AddComponent<engine::AudioSource>();
  s->playOnAwake = false;
  s->spatialBlend = 1;
  s->minDistance = 0.5f;
  s->maxDistance = 25;
  // Starts silent and is not played here; the caller starts the loop and raises its volume.
  s->SetVolume(0);
  s->loop = true;
  s->clipPath = Properties->SlidingLoop;
  slidingAudioSource = s;
  return s;
}

void PhysicalBehaviour::PlayClipOnce(const std::string& clipPath) {
  // Tested before asking for the source, so a missing sound does not add an audio component.
  if (clipPath.empty()) return;
  engine::AudioSource* a = ImpactAudio();
  if (!a) return;
  // All these clips share one source, so a new clip takes the place of the one set before.
  a->clipPath = clipPath;
  a->Play();
}

namespace {
// Waits for the end of the frame before halting, so whatever the object passes on earlier in this
// frame is not affected by the request.
engine::Sequence HaltAtEndOfFrame(PhysicalBehaviour& p) {
  co_await engine::EndOfFrame();
  p.HaltPropagation();
}
}  // namespace

void PhysicalBehaviour::HaltNextPropagation() { StartSequence(HaltAtEndOfFrame(*this)); }

// ---- effect particles --------------------------------------------------------------------------

engine::ParticleSystem* PhysicalBehaviour::CreateEffect(const std::string& resourcePath) {
  // May return null in two cases: the template cannot be loaded, or it loads but holds no particle
  // system.
  const engine::Template* t = engine::Resources::LoadTemplate(resourcePath);
  if (!t) {
    Log::Warning(gameObject().name + ": effect " + resourcePath + " cannot be loaded");
    return nullptr;
  }
  engine::GameObject* o = scene().Instantiate(*t, transform().position(), 0, &gameObject());
  // Sets the world rotation after parenting, so the effect starts upright however far the object
  // is tilted.
  o->transform().SetRotation(0);
  if (!o->GetComponent<Optout>()) o->AddComponent<Optout>();
  engine::ParticleSystem* ps = o->GetComponentInChildren<engine::ParticleSystem>(true);
  if (ps) {
    ps->shape = engine::ParticleShape::Sprite;
    // Gives the particles the object's own sprite as their shape, so they come from its outline
    // and not from a fixed area.
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) ps->shapeSprite = sr->sprite;
  }
  return ps;
}

engine::ParticleSystem* PhysicalBehaviour::MakeEffectOnce(const std::string& path,
                                                          Handle<engine::ParticleSystem>& slot, bool& dirty) {
  // The flag means that creation was tried, not that it worked. It is set even when the effect
  // fails to load, so a bad path is tried and warned about once instead of on every call, and
  // callers keep getting null.
  if (dirty) return slot.Get();
  slot = CreateEffect(path);
  dirty = true;
  return slot.Get();
}

engine::ParticleSystem* PhysicalBehaviour::GetOrCreateFireParticles() {
  EffectParticles& e = Effects();
  return MakeEffectOnce(e.FireParticlePrefab, e.FireParticleSystem, dirtyFire);
}
engine::ParticleSystem* PhysicalBehaviour::GetOrCreateChargedParticles() {
  EffectParticles& e = Effects();
  return MakeEffectOnce(e.ChargedParticlePrefab, e.ChargedParticleSystem, dirtyCharged);
}
engine::ParticleSystem* PhysicalBehaviour::GetOrCreateSmokeParticles() {
  EffectParticles& e = Effects();
  return MakeEffectOnce(e.SmokeParticlePrefab, e.SmokeParticleSystem, dirtySmoke);
}
engine::ParticleSystem* PhysicalBehaviour::GetOrCreateBubbleParticles() {
  EffectParticles& e = Effects();
  return MakeEffectOnce(e.BubbleParticlePrefab, e.BubbleParticleSystem, dirtyBubble);
}

// ---- stabs --------------------------------------------------------------------------------------

void PhysicalBehaviour::DoStab(PhysicalBehaviour& victim, const SharpAxis& axis, Penetration p) {
  // The caller supplies Duration and CurrentConnectedAnchor; the fields set here overwrite
  // whatever else the penetration held.
  p.Active = true;
  p.Stabber = this;
  p.Victim = &victim;
  p.Axis = axis;
  victim.stabWoundCount += 1;
  StabState& mine = Stabs();
  StabState& theirs = victim.Stabs();
  theirs.beingStabbedBy.emplace_back(this);

  auto* joint = gameObject().AddComponent<engine::SliderJoint2D>();
  // Automatic set-up goes off first, so that the joint keeps the anchor given below instead of
  // working out its own.
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetAnchor({});
  joint->SetBreakForce(9999999);
  joint->SetBreakTorque(9999999);
  joint->SetConnectedAnchor(p.CurrentConnectedAnchor);
  joint->SetEnableCollision(false);
  joint->SetUseMotor(true);
  float sharpness = Properties ? Properties->SharpForceThresholdMultiplier : 1;
  float softness = victim.Properties ? victim.Properties->Softness : 0;
  // Softer victims hold the blade less firmly: with a multiplier of 1, softness 0 allows a force
  // of 10 and softness 1 only 5. Missing properties count as multiplier 1 and softness 0.
  joint->SetMaxMotorForce(sharpness * ((1 - softness) * 5 + 5));
  // Measured from the root's x direction, so a mirrored stabber measures from -x.
  Vec2 ref{transform().root().localScale().x, 0};
  float angle = 0;
  // A zero-length direction has no angle and would divide by zero, so the angle stays 0.
  if (ref.Length() >= 1e-15f && axis.Axis.Length() >= 1e-15f) {
    float c = Vec2::Dot(ref, axis.Axis) / (ref.Length() * axis.Axis.Length());
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. An axis of
    // (0, 1) gives 90 degrees, and (1, 0) on a mirrored stabber gives 180.
    angle = std::acos(engine::mathf::Clamp(c, -1, 1)) * engine::kRad2Deg;
  }
  joint->SetAngle(angle);
  joint->SetUseLimits(true);
  joint->SetLimits(axis.LowerLimit, axis.UpperLimit);
  joint->SetConnectedBody(victim.rigidbody.Get());
  p.Joint = joint;

  // The first collider of the stabber stops colliding with everything under the victim's root, not
  // just the stabbed part, or the blade would be pushed out of neighbouring limbs. Without a
  // collider of its own the stabber is still joined, but nothing is ignored.
  if (Collider2D* own = gameObject().GetComponent<Collider2D>()) {
    auto& physics = scene().System<engine::PhysicsWorld>();
    for (Collider2D* c : victim.gameObject().root().GetComponentsInChildren<Collider2D>(true)) {
      physics.IgnoreCollision(*own, *c, true);
      mine.ignoredColliders.emplace_back(c);
      p.RelevantColliders.emplace_back(c);
    }
  }
  // The victim gets its own copy, made once the joint and colliders are filled in and before the
  // move empties p. The two records are separate from here on: changing Active in one leaves the
  // other as it was.
  theirs.victimPenetrations.push_back(p);
  mine.penetrations.push_back(std::move(p));
}

void PhysicalBehaviour::ReleaseStab(Penetration& p) {
  // Works on the record passed in and leaves it in its list. A second call finds no joint and
  // changes nothing.
  if (engine::SliderJoint2D* j = p.Joint.Get()) {
    j->SetEnabled(false);  // stops holding at once; the component goes at the end of the frame
    scene().Destroy(j);
  }
  p.Joint.Reset();
  p.Active = false;
}

// ---- snapshots ----------------------------------------------------------------------------------

void PhysicalBehaviour::OnBeforeSerialise() {
  if (!stabs_) return;  // no stabs, and the packed lists read as empty
  StabState& s = *stabs_;
  auto& serialisable_victims = s.serialisable_victims;
  auto& serialisable_durations = s.serialisable_durations;
  auto& serialisable_axes = s.serialisable_axes;
  auto& serialisable_anchors = s.serialisable_anchors;
  auto& serialisable_active = s.serialisable_active;
  // Emptied first, so that a second snapshot does not repeat the stabs of the one before. The five
  // lists run in parallel: entry i of each describes the same stab.
  serialisable_victims.clear();
  serialisable_durations.clear();
  serialisable_axes.clear();
  serialisable_anchors.clear();
  serialisable_active.clear();
  for (const Penetration& p : s.penetrations) {
    UniqueId id;
    SerialisableIdentity* identity =
        p.Victim ? p.Victim->gameObject().GetComponent<SerialisableIdentity>() : nullptr;
    if (identity)
      id = identity->UniqueIdentity;
    else
      Log::Warning("Stab victim with invalid or non-existent ID");
    // A victim without an identity still gets an entry, with a default id; skipping it in this
    // list alone would shift every later stab against its duration, axis and anchor.
    serialisable_victims.push_back(id);
    serialisable_durations.push_back(p.Duration);
    serialisable_axes.push_back(p.Axis);
    serialisable_anchors.push_back(p.CurrentConnectedAnchor);
    serialisable_active.push_back(p.Active);
  }
}

void PhysicalBehaviour::OnAfterDeserialise(const std::vector<engine::GameObject*>& objects) {
  // Runs after the packed lists have been read in; reading them created the state, so an object
  // without it has nothing to restore.
  if (!stabs_) return;
  StabState& s = *stabs_;
  const auto& serialisable_victims = s.serialisable_victims;
  const auto& serialisable_durations = s.serialisable_durations;
  const auto& serialisable_axes = s.serialisable_axes;
  const auto& serialisable_anchors = s.serialisable_anchors;
  const auto& serialisable_active = s.serialisable_active;
  size_t n = serialisable_victims.size();
  // Arrays of a damaged snapshot may disagree in length: only whole entries count.
  for (size_t i = 0; i < n; ++i) {
    // With three victims but two axes, the first two stabs are restored and the third is dropped.
    if (i >= serialisable_durations.size() || i >= serialisable_axes.size() ||
        i >= serialisable_anchors.size() || i >= serialisable_active.size()) {
      Log::Warning(gameObject().name + ": packed stabs are incomplete; the rest are dropped");
      break;
    }
    SerialisableIdentity* found = nullptr;
    // Searches the loaded objects and their children in order and takes the first match.
    for (engine::GameObject* o : objects) {
      if (!o) continue;
      for (SerialisableIdentity* id : o->GetComponentsInChildren<SerialisableIdentity>(true))
        if (id->UniqueIdentity == serialisable_victims[i]) {
          found = id;
          break;
        }
      if (found) break;
    }
    // A victim left out of the snapshot costs only this stab; the loop goes on with the next one.
    if (!found) {
      Log::Warning("Stab victim is null");
      continue;
    }
    PhysicalBehaviour* victim = found->gameObject().GetComponent<PhysicalBehaviour>();
    if (!victim) {
      Log::Warning("Stab victim with ID " + serialisable_victims[i].ToString() + " does not exist");
      continue;
    }
    Penetration p;
    bool active = serialisable_active[i];
    p.CurrentConnectedAnchor = serialisable_anchors[i];
    p.Axis = serialisable_axes[i];
    p.Duration = serialisable_durations[i];
    DoStab(*victim, p.Axis, std::move(p));
    // DoStab marks every stab active, so the saved flag is put back afterwards, on both records.
    // back() is right on each side because DoStab has just appended there.
    s.penetrations.back().Active = active;
    victim->Stabs().victimPenetrations.back().Active = active;
  }
}

}  // namespace game

#include "physics/BurnableSpriteBehaviour.h"
#include "physics/CompanionComponents.h"
#include "physics/FireLoopSoundControllerBehaviour.h"
#include "physics/ShotComponents.h"
namespace game {
// Touches each class at a known moment instead of leaving that to its first use. The list is kept
// by hand, so a new component class here needs its own line.
void RegisterPhysicsGameClasses() {
  PhysicalBehaviour::StaticClass();
  Optout::StaticClass();
  DecalControllerBehaviour::StaticClass();
  Undraggable::StaticClass();
  Unduplicatable::StaticClass();
  NoCollide::StaticClass();
  EnableWhenCrushed::StaticClass();
  AutomaticWheelJointCreator::StaticClass();
  RandomSpriteBehaviour::StaticClass();
  HingeJointLimitAutofixBehaviour::StaticClass();
  CenterOfGravity::StaticClass();
  ContextMenuOptionComponent::StaticClass();
  FireLoopSoundControllerBehaviour::StaticClass();
  FireLoopChunkBehaviour::StaticClass();
  BurnableSpriteBehaviour::StaticClass();
  ShotMessagePropagator::StaticClass();
  ActOnShot::StaticClass();
  EffectLifetimeBehaviour::StaticClass();
  RegisterPhysicsScenarioCommands();
}
}  // namespace game

namespace game {

void PhysicalBehaviour::Decal(const DecalInstruction& instruction) {
  // Any setting other than "on" turns the marks off; with no setting stored they are on.
  if (!DisplayBloodDecals || engine::Preferences::Main().GetString("decals", "on") != "on") return;
  std::vector<DecalControllerBehaviour*> controllers;
  gameObject().GetComponents(controllers);
  // One controller serves one kind of decal. If this kind already has one, going on would add a
  // second and draw the mark twice.
  for (DecalControllerBehaviour* c : controllers)
    if (c->DecalInfo == instruction.type()) return;  // it answers the same message itself
  if (!DecalControllerBehaviour::CanCarryMarks(gameObject())) return;
  auto* controller = gameObject().AddComponent<DecalControllerBehaviour>();
  // The kind is set before the first mark is passed on, and it is what the search above compares
  // on later decals.
  controller->DecalInfo = instruction.type();
  // The controller did not exist when the message was sent, so it is handed this first instruction
  // directly.
  controller->Decal(instruction);
}

}  // namespace game
