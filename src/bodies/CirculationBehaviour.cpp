/*
 * Steps a node's blood and flow, and turns hits, stabs, cuts and lost joints into bleeding and
 * sprays. Events mostly just raise BleedingRate or set flags; Step then drains the blood, evens it
 * out with the neighbouring limbs and pushes flow to the child nodes. A node finds its limb and
 * notes where its stump would be in OnStart, since the joint may be gone when Disconnect needs the
 * place. Wound sprays belong to the wounded node, while a stump's spray hangs on the parent and
 * reads the parent's blood.
 */
#include "bodies/CirculationBehaviour.h"

#include <cmath>

#include "bodies/BleedingParticleBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "bodies/PersonBehaviour.h"
#include "bodies/SkinMaterialHandler.h"
#include "physics/Optout.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/StabState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "world/Messages.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(CirculationBehaviour)

void CirculationBehaviour::Describe(engine::ClassBuilder<CirculationBehaviour>& c) {
  using C = CirculationBehaviour;
  using engine::kMemberNonSerialised;
  using engine::kMemberSkip;
  c.On<engine::JointBroken>(&C::OnJointBroken);
  // Limb and Source are skipped because FindLimb and OnCreate work them out again.
  c.Member("Limb", &C::Limb, kMemberSkip);
  c.Member("Source", &C::Source, kMemberSkip);
  c.Member("PushesTo", &C::PushesTo);
  c.Member("BleedingParticles", &C::BleedingParticles, kMemberSkip);
  c.Member("IsPump", &C::IsPump);
  c.Member("BloodLossRateMultiplier", &C::BloodLossRateMultiplier);
  c.Member("BleedingRate", &C::BleedingRate);
  c.Member("IsDisconnected", &C::IsDisconnected);
  c.Member("WasInitiallyPumping", &C::WasInitiallyPumping, kMemberNonSerialised);
  c.Member("BloodAmount", &C::BloodAmount);
  c.Member("BloodFlow", &C::BloodFlow);
  c.Member("BleedingPointCount", &C::BleedingPointCount);
  c.Member("StabWoundCount", &C::StabWoundCount);
  c.Member("GunshotWoundCount", &C::GunshotWoundCount);
  c.Handle(msg::Shot, &C::OnShot);
  c.Handle(msg::ExitShot, &C::OnExitShot);
  c.Handle(msg::Stabbed, &C::OnStabbed);
  c.Handle(msg::Disintegrate, &C::Disintegrate);
}

namespace {

PhysicalBehaviour* PhysicalOf(const CirculationBehaviour& node) {
  const LimbBehaviour* limb = node.Limb.Get();
  return limb ? limb->PhysicalBehaviour.Get() : nullptr;
}

bool Disintegrated(const CirculationBehaviour& node) {
  const PhysicalBehaviour* phys = PhysicalOf(node);
  return phys && phys->isDisintegrated;
}

// How far a lodged blade reaches into its victim: from the blade's sharp end to the entry point.
float CurrentDepth(const Penetration& p) {
  const PhysicalBehaviour* stabber = p.Stabber.Get();
  const PhysicalBehaviour* victim = p.Victim.Get();
  if (!stabber || !victim) return 0;
  const SharpAxis& a = p.Axis;
  // With both ends loose the slider itself tells the depth. Step takes the larger of four times
  // this and the present rate, so a small or negative translation never slows the bleeding.
  if (a.LooseLowerLimit && a.LooseUpperLimit) {
    const engine::SliderJoint2D* j = p.Joint.Get();
    return j ? j->jointTranslation() : 0.0f;
  }
  // The loose end's limit, along the blade's axis from the stabber's origin, gives the tip; with
  // neither end loose the origin itself serves as the tip.
  const float limit = a.LooseLowerLimit ? a.LowerLimit : (a.LooseUpperLimit ? a.UpperLimit : 0.0f);
  Vec2 tip = stabber->transform().position().xy() + stabber->transform().TransformDirection(a.Axis) * limit;
  Vec2 entry = victim->transform().TransformPoint(p.CurrentConnectedAnchor);
  return (tip - entry).Length();
}

// Degrees that turn an object's up axis to the given direction: (0, 1) gives 90 - 90 = 0 and (1,
// 0) gives -90. A vector of no length gives 0.
float UpToRotation(Vec2 up) {
  if (up.SqrLength() < 1e-12f) return 0;
  return std::atan2(up.y, up.x) * 57.2957795f - 90;
}

}  // namespace

LimbBehaviour* CirculationBehaviour::FindLimb() {
  if (!Limb) Limb = gameObject().GetComponent<LimbBehaviour>();
  return Limb.Get();
}

// The limb's own link comes first; the walk up the parents serves a node whose limb has no person
// set.
PersonBehaviour* CirculationBehaviour::FindPerson() {
  LimbBehaviour* limb = FindLimb();
  if (limb && limb->Person) return limb->Person.Get();
  for (engine::GameObject* g = gameObject().parent(); g; g = g->parent())
    if (auto* p = g->GetComponent<PersonBehaviour>()) return p;
  return nullptr;
}

bool CirculationBehaviour::IsAndroid() const {
  const LimbBehaviour* limb = Limb.Get();
  return limb && limb->IsAndroid;
}

void CirculationBehaviour::OnCreate() {
  BloodAmount = 1;
  BloodFlow = 1;
  WasInitiallyPumping = IsPump;
  // Source is the back link of PushesTo, set by the node that pushes; a node in nobody's list
  // keeps it empty and is fed by no one.
  for (auto& child : PushesTo)
    if (child) child->Source = this;
}

void CirculationBehaviour::OnStart() {
  // Waits for the first frame rather than the first enable: the limb and the person find
  // each other on creation, after this node.
  LimbBehaviour* limb = FindLimb();
  if (PhysicalBehaviour* phys = limb ? limb->PhysicalBehaviour.Get() : nullptr; phys && !disintegrationSub_) {
    disintegrated_ = phys->isDisintegrated;
    disintegrationSub_ = phys->OnDisintegration.Subscribe([this](PhysicalBehaviour&) {
      disintegrated_ = true;  // neighbours read this rather than our limb's physical object
      Disintegrate();
    });
  }
  // Must come before MakeStumpSpray, which does nothing until the parent and the place are noted.
  NoteStump();
  if (IsDisconnected) MakeStumpSpray();  // loaded cut off: the stump bleeds from the start
}

void CirculationBehaviour::OnDestroyed() {
  // The subscribed lambda holds this, so it has to leave the event before the node is gone.
  if (PhysicalBehaviour* phys = PhysicalOf(*this); phys && disintegrationSub_)
    phys->OnDisintegration.Unsubscribe(disintegrationSub_);
  disintegrationSub_ = 0;
}

engine::GameObject* CirculationBehaviour::SpawnSpray(Vec2 at, Vec2 up, engine::GameObject& parent) {
  PersonBehaviour* person = FindPerson();
  if (!person || person->BleedingParticlePrefab.empty()) return nullptr;
  std::string error;
  const engine::Template* t = engine::Resources::LoadTemplate(person->BleedingParticlePrefab, &error);
  if (!t) {
    engine::Log::Warning("Bleeding particle \"" + person->BleedingParticlePrefab + "\": " + error);
    return nullptr;
  }
  engine::GameObject* spray = scene().Instantiate(*t, engine::Vec3(at.x, at.y, 0), 0, &parent);
  if (!spray) return nullptr;
  spray->transform().SetRotation(UpToRotation(up));
  // The template may lack the behaviour that drives the spray, so it is added; without its link to
  // this node the spray would stay off.
  if (!spray->GetComponent<BleedingParticleBehaviour>()) spray->AddComponent<BleedingParticleBehaviour>();
  spray->GetComponent<BleedingParticleBehaviour>()->CirculationBehaviour = this;
  return spray;
}

// Where the stump would be, in the parent's own space: the joint may be gone by the time it is
// needed, and the limb itself anywhere.
void CirculationBehaviour::NoteStump() {
  LimbBehaviour* limb = FindLimb();
  if (!limb || limb->IsAndroid) return;
  engine::HingeJoint2D* joint = gameObject().GetComponent<engine::HingeJoint2D>();
  engine::Rigidbody2D* parentBody = joint ? joint->connectedBody() : nullptr;
  if (!parentBody) return;
  engine::GameObject& parentObject = parentBody->gameObject();
  if (!parentObject.GetComponent<CirculationBehaviour>()) return;
  stumpParent_ = &parentObject;
  stumpAt_ = joint->connectedAnchor();
  // From the parent's centre towards this limb, kept as a local direction so that the stump still
  // points the right way after the parent has turned.
  const Vec2 up = transform().position().xy() - parentObject.transform().position().xy();
  stumpUp_ = parentObject.transform().InverseTransformDirection(up.Normalized());
}

// The spray is made when this limb comes off, on the parent, across the joint.
void CirculationBehaviour::MakeStumpSpray() {
  if (stumpMade_) return;
  engine::GameObject* parentObject = stumpParent_.Get();
  auto* parentNode = parentObject ? parentObject->GetComponent<CirculationBehaviour>() : nullptr;
  if (!parentNode || parentObject->IsBeingDestroyed()) return;
  // Set before spawning, so a template that fails to load is not tried again at each call. A
  // missing parent returns earlier and leaves the flag clear.
  stumpMade_ = true;
  const engine::Transform& pt = parentObject->transform();
  engine::GameObject* spray = parentNode->SpawnSpray(pt.TransformPoint(stumpAt_), pt.TransformDirection(stumpUp_), *parentObject);
  if (!spray) return;
  if (!spray->GetComponent<Optout>()) spray->AddComponent<Optout>();
  stumpSpray_ = spray->GetComponent<BleedingParticleBehaviour>();
  // The spray reads the parent's blood but stays off until this node is marked as disconnected.
  stumpSpray_->PushingTo = this;
}

// ---- Physics step --------------------------------------------------------------------------

void CirculationBehaviour::OnPhysicsStep() {
  if (SteppedThisStep()) return;  // the person may have taken us in this very step
  LimbBehaviour* limb = Limb.Get();
  Step(limb, limb ? limb->PhysicalBehaviour.Get() : nullptr, limb ? limb->SkinMaterialHandler.Get() : nullptr,
       time(), scene().componentsFreed());
}

bool CirculationBehaviour::SteppedThisStep() const {
  // Comparing doubles exactly is sound here, as steppedAt_ is a copy of the same clock value.
  return time().inPhysicsStep && steppedAt_ == time().fixedTime;
}

// The order matters: flow is settled first because it sets the speed of the blood loss, then
// wounds and burns drain, then blood is shared, and last the flow goes on to the children.
void CirculationBehaviour::Step(LimbBehaviour* limb, PhysicalBehaviour* phys, const SkinMaterialHandler* skin,
                                const engine::Time& clock, uint64_t componentsFreed) {
  steppedAt_ = clock.fixedTime;
  const float t = clock.fixedDeltaTime;
  const bool zombie = limb && limb->IsZombie;
  const bool android = limb && limb->IsAndroid;
  // Charge matters only to the heart's node; most nodes never look.
  auto charge = [phys] { return phys ? phys->Charge() : 0.0f; };
  auto rng = [this]() -> engine::Random& { return scene().random(); };

  if (IsPump || (WasInitiallyPumping && zombie)) {
    BloodFlow = BloodAmount;
    // Current can stop a beating heart (a zombie's heart does not beat, so nothing stops).
    if (BloodFlow > 0.9f) {
      const float c = charge();
      // The chance per step grows with the charge: at 10 the draw must exceed 0.9895, about one
      // step in a hundred. IsPump is tested last, so a zombie's heart uses up a random number too.
      if (c > 0.001f && static_cast<double>(rng().Value()) > 0.9995 - static_cast<double>(c) / 1000.0 &&
          IsPump)
        IsPump = false;
    }
  } else {
    // Unfed flow falls from 1 to 0 in two seconds; a zombie's rises at the same pace without any
    // heart.
    BloodFlow += zombie ? 0.5f * t : -0.5f * t;
    // Current can also restart a stopped heart, but only once its flow is below 0.1, and then in
    // about one step in twenty. The cheap draw comes before the charge lookup.
    if (WasInitiallyPumping && rng().Value() > 0.95f && charge() > 0.001f && BloodFlow < 0.1f) IsPump = true;
  }

  if (BleedingRate > 0.05f) {
    if (BleedingRate > 1) IsPump = false;
    if (BleedingRate < 1) BleedingRate -= 0.05f * t;  // small wounds clot, large ones never
    // The divisor runs from 60 with no flow to 20 at full flow, so a beating heart bleeds out
    // three times as fast. A rate of 20 at full flow costs 0.75 of the blood per second, before
    // neighbours share theirs.
    float loss = 0.75f * t * BleedingRate / (60 - 40 * engine::mathf::Clamp01(BloodFlow));
    BloodAmount -= android ? 0.01f * loss : loss;
  }

  if (phys) {
    if (const StabState* stabs = phys->FindStabs())  // none until something first stabs it
      for (const Penetration& p : stabs->victimPenetrations) {
        const PhysicalBehaviour* stabber = p.Stabber.Get();
        if (!p.Active || !stabber || !stabber->StabCausesWound) continue;
        // A blade 0.5 deep holds the rate at 2 or more, so the wound cannot clot while the blade
        // is in, and the next step stops a heart in this node.
        BleedingRate = std::max(BleedingRate, 4 * CurrentDepth(p));
      }
    const float burnt = std::max(phys->BurnProgress(), skin ? skin->acidProgress : 0.0f);
    if (burnt > 0.7f) BloodAmount -= burnt * burnt;  // a charred limb is drained at once
  }

  // Clamped before sharing, as neighbours read this amount and a negative one would pull their
  // mean down.
  BloodAmount = engine::mathf::Clamp01(BloodAmount);
  BloodFlow = engine::mathf::Clamp01(BloodFlow);

  if (limb && (NeighboursHold(*limb) || RefreshNeighbours(*limb))) {
    // The same mean from the nodes themselves: one object to look at per neighbour.
    if (!neighbourNodesKnown_ || neighbourNodesFreedAt_ != componentsFreed) {
      // Looking up the handles is the costly part, so the plain pointers are kept until the scene
      // frees a component, when any of them might dangle.
      for (uint8_t i = 0; i < neighbourCount_; ++i) neighbourNodes_[i] = neighbours_[i].Get();
      neighbourNodesFreedAt_ = componentsFreed;
      neighbourNodesKnown_ = true;
    }
    float sum = BloodAmount;
    int n = 1;
    for (uint8_t i = 0; i < neighbourCount_; ++i) {
      const CirculationBehaviour* other = neighbourNodes_[i];
      if (!other || other == this || other->disintegrated_) continue;
      sum += other->BloodAmount;
      ++n;
    }
    // Only this node is written; each neighbour takes its own mean in its own step. With 1.0 here
    // and neighbours at 0.4 and 0.7 the result is 0.7.
    BloodAmount = sum / static_cast<float>(n);
  } else if (limb) {
    // The slow path for limbs whose nodes cannot be cached: it asks the limbs for their blood and
    // their physical objects for disintegration.
    float sum = BloodAmount;
    int n = 1;
    for (auto& h : limb->ConnectedLimbs) {
      const LimbBehaviour* other = h.Get();
      const PhysicalBehaviour* op = other ? other->PhysicalBehaviour.Get() : nullptr;
      if (!other || other == limb || (op && op->isDisintegrated)) continue;
      sum += other->BloodAmount();
      ++n;
    }
    BloodAmount = sum / static_cast<float>(n);
  }

  for (auto& h : PushesTo) {
    CirculationBehaviour* child = h.Get();
    if (!child || child->disintegrated_) continue;
    // Closes half the gap per step, so a child at 0.2 under a parent at 1 goes to 0.6. Flow is
    // only ever raised here; the child's own decay lowers it.
    if (child->BloodFlow < BloodFlow && !child->IsDisconnected)
      child->BloodFlow += (BloodFlow - child->BloodFlow) / 2;
  }
}

// ---- Wounds --------------------------------------------------------------------------------

void CirculationBehaviour::OnShot(Shot shot) {
  // Weak shots leave an android without bleeding and are not even counted.
  if (IsAndroid() && shot.damage < 50) return;
  const PhysicalBehaviour* phys = PhysicalOf(*this);
  const float softness = phys && phys->Properties ? phys->Properties->Softness : 0.0f;
  // Softness is the chance that a shot bleeds, with one in a thousand left for the hardest
  // material. A shot of damage 30 adds 5 to the rate; a shot that draws no blood still stops the
  // heart and counts as a wound.
  if (scene().random().Value() < softness + 0.001f) {
    BleedingRate += shot.damage / 6;
    CreateBleedingParticle(shot.point, shot.normal);
  }
  if (!IsAndroid()) IsPump = false;
  ++GunshotWoundCount;
}

void CirculationBehaviour::OnExitShot(Shot shot) {
  BleedingRate += 1;
  CreateBleedingParticle(shot.point, shot.normal);
  if (!IsAndroid()) IsPump = false;
}

void CirculationBehaviour::OnStabbed(Stabbing stab) {
  // No rate is added here: Step derives it from the blade's depth for as long as the blade is
  // lodged.
  if (!stab.stabber || !stab.stabber->StabCausesWound) return;
  ++StabWoundCount;
  CreateBleedingParticle(stab.point, stab.normal);
}

void CirculationBehaviour::OnJointBroken(engine::Joint2D& joint) {
  const LimbBehaviour* limb = Limb.Get();
  // Other joints on the same object may break too; only the one that holds this limb to its parent
  // cuts the blood.
  if (!limb || &joint != static_cast<engine::Joint2D*>(limb->Joint.Get())) return;
  BleedingRate += 20;
  if (CirculationBehaviour* source = Source.Get()) source->BleedingRate += 20;
  Disconnect();
}

bool CirculationBehaviour::NeighboursHold(const LimbBehaviour& limb) const {
  return neighboursKnown_ && neighboursVersion_ == limb.connectedLimbsVersion &&
         neighbourCount_ == limb.ConnectedLimbs.size();
}

bool CirculationBehaviour::RefreshNeighbours(const LimbBehaviour& limb) {
  if (NeighboursHold(limb)) return true;
  // The old list is dropped first, so each early return leaves the cache unknown and the next step
  // tries again.
  neighbourCount_ = 0;
  neighboursVersion_ = limb.connectedLimbsVersion;
  neighboursKnown_ = false;
  neighbourNodesKnown_ = false;
  // More neighbours than the node keeps are read from the limbs each step.
  if (limb.ConnectedLimbs.size() > neighbours_.size()) return false;
  for (auto& h : limb.ConnectedLimbs) {
    const LimbBehaviour* other = h.Get();
    CirculationBehaviour* node = other ? other->CirculationBehaviour.Get() : nullptr;
    if (other && !node) {  // a limb without a node counts as full: leave it to the slow path
      neighbourCount_ = 0;
      return false;
    }
    // An empty limb handle is stored as an empty node, which keeps the count equal to the list's
    // size for NeighboursHold; the sum skips it.
    neighbours_[neighbourCount_++] = node;
  }
  neighboursKnown_ = true;
  return true;
}

void CirculationBehaviour::Disintegrate() {
  if (LimbBehaviour* limb = FindLimb()) limb->BreakingThreshold = 0;
  BleedingRate += 20;
  // Children already cut off or disintegrated are passed over, as losing this node opens no new
  // wound in them.
  for (auto& h : PushesTo)
    if (CirculationBehaviour* child = h.Get(); child && !child->IsDisconnected && !Disintegrated(*child))
      child->BleedingRate += 20;
  if (CirculationBehaviour* source = Source.Get()) source->BleedingRate += 20;
  Disconnect();
}

void CirculationBehaviour::Disconnect() {
  // Set before the spray is woken: its frame hook goes back to sleep if it still finds this node
  // attached.
  IsDisconnected = true;
  MakeStumpSpray();
  if (BleedingParticleBehaviour* spray = stumpSpray_.Get()) spray->WakeHook(kHookFrame);
}

void CirculationBehaviour::Cut(Vec2 point, Vec2 direction) {
  BleedingRate += 0.25f;
  CreateBleedingParticle(point, direction);
}

void CirculationBehaviour::CreateBleedingParticle(Vec2 worldPoint, Vec2 direction) {
  // Only the number of sprays is capped; callers raise the bleeding rate on their own, so further
  // wounds still drain blood.
  if (BleedingPointCount >= MaximumBleedingPoints) return;
  Vec2 p = worldPoint;
  const LimbBehaviour* limb = Limb.Get();
  // Hit points can lie off the limb, so the wound is moved to the nearest point of its collider,
  // then 0.1 back against the direction of the spray.
  if (const engine::Collider2D* c = limb ? limb->Collider.Get() : nullptr) p = c->ClosestPoint(worldPoint);
  engine::GameObject* spray = SpawnSpray(p - direction * 0.1f, direction, gameObject());
  if (!spray) return;
  BleedingParticles.emplace_back(spray);
  ++BleedingPointCount;
}

void CirculationBehaviour::HealBleeding() {
  // Stump sprays are not in this list and stay, but one on this limb dries up with the rate at 0.
  // Lost blood, a stopped heart and a cut connection are not restored.
  for (auto& h : BleedingParticles)
    if (engine::GameObject* g = h.Get(); g && !g->IsBeingDestroyed()) scene().Destroy(g);
  BleedingParticles.clear();
  BleedingRate = 0;
  BleedingPointCount = 0;
}

}  // namespace game
