#include "bodies/PersonBehaviour.h"

#include <algorithm>
#include <cmath>

#include "bodies/CirculationBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/Messages.h"
#include "world/StatManager.h"

namespace game {

using engine::mathf::Clamp01;

SANDBOX_DEFINE_COMPONENT(PersonBehaviour)

void PersonBehaviour::Describe(engine::ClassBuilder<PersonBehaviour>& c) {
  using P = PersonBehaviour;
  using engine::kMemberNonSerialised;
  using engine::kMemberSkip;
  c.Base<AliveBehaviour>();
  c.Member("Limbs", &P::Limbs, kMemberSkip);
  c.Member("Consciousness", &P::Consciousness);
  c.Member("ShockLevel", &P::ShockLevel);
  c.Member("PainLevel", &P::PainLevel);
  c.Member("AdrenalineLevel", &P::AdrenalineLevel);
  c.Member("OxygenLevel", &P::OxygenLevel);
  c.Member("BloodExplosionPrefab", &P::BloodExplosionPrefab);
  c.Member("BleedingParticlePrefab", &P::BleedingParticlePrefab);
  c.Member("Poses", &P::Poses);
  c.Member("AngleOffset", &P::AngleOffset, kMemberNonSerialised);
  c.Member("OverridePoseIndex", &P::OverridePoseIndex);
  c.Member("LimbStatusInspected", &P::LimbStatusInspected, engine::kMemberNonSerialised);
  c.Member("DismembermentClips", &P::DismembermentClips);
  c.Member("BoneBreakClips", &P::BoneBreakClips);
  c.Member("Head", &P::Head, kMemberSkip);
  c.Member("RandomisedSize", &P::RandomisedSize);
  c.Member("CountDeathAsStat", &P::CountDeathAsStat);
  c.Member("dead", &P::dead, kMemberNonSerialised);
  c.Member("totalAirtime", &P::totalAirtime, kMemberNonSerialised);
  c.Member("BalanceOffset", &P::BalanceOffset, kMemberNonSerialised);
  c.Member("AverageSpeed", &P::AverageSpeed, kMemberNonSerialised);
  c.Member("AverageWetness", &P::AverageWetness, kMemberNonSerialised);
  c.Member("IsTouchingFloor", &P::IsTouchingFloor, kMemberNonSerialised);
  c.Member("CanStand", &P::CanStand, kMemberNonSerialised);
  c.Handle(msg::Shot, &P::OnShot);
}

bool PersonBehaviour::IsAlive() const {
  const LimbBehaviour* head = Head.Get();
  return head && head->IsConsideredAlive();
}

void PersonBehaviour::Wince(float intensity) {
  for (auto& h : Limbs)
    if (LimbBehaviour* l = h.Get()) l->Wince(intensity);
}

void PersonBehaviour::OnShot() { Wince(165); }

RagdollPose* PersonBehaviour::LinkedPose(PoseState s) const {
  const auto i = static_cast<size_t>(s);
  return i < LinkedPoses.size() ? LinkedPoses[i] : nullptr;
}

void PersonBehaviour::SetPose(RagdollPose* pose) {
  if (!pose || pose == ActivePose) return;
  ActivePose = pose;
  for (auto& h : Limbs)
    if (LimbBehaviour* l = h.Get()) {
      l->activeLimbPose = pose->Find(l);
      l->IsActiveInCurrentPose = l->activeLimbPose != nullptr;
    }
}

void PersonBehaviour::OnCreate() {
  AliveBehaviour::OnCreate();
  std::vector<LimbBehaviour*> limbs;
  gameObject().GetComponentsInChildren(limbs, true);
  Limbs.assign(limbs.begin(), limbs.end());

  LinkedPoses.fill(nullptr);
  auto& rng = scene().random();
  bool complete = true;
  for (int s = 0; s < kPoseStateCount; ++s) {
    std::vector<RagdollPose*> candidates;
    for (RagdollPose& p : Poses)
      if (static_cast<int>(p.State) == s) candidates.push_back(&p);
    if (candidates.empty()) {
      engine::Log::Error(std::string("Missing pose for : ") + PoseStateName(static_cast<PoseState>(s)));
      complete = false;
      break;
    }
    LinkedPoses[static_cast<size_t>(s)] = *rng.Pick(candidates);
  }

  Consciousness = 1;
  OxygenLevel = 1;
  for (LimbBehaviour* l : limbs) {
    l->Person = this;
    if (l->HasBrain) Head = l;
  }
  if (RandomisedSize) {
    float k = rng.Range(1.65f, 1.88f) * 0.5f / 0.82397f;
    // A person made mirrored stays mirrored.
    transform().SetLocalScale({transform().localScale().x < 0 ? -k : k, k, 0});
  }
  setUp_ = complete;
}

void PersonBehaviour::OnEnable() {
  if (firstEnabled_ || !setUp_) return;
  firstEnabled_ = true;
  IsTouchingFloor = false;
  AngleOffset = transform().localScale().x < 0 ? -1.0f : 1.0f;
  std::vector<LimbBehaviour*> limbs;
  for (auto& h : Limbs)
    if (h) limbs.push_back(h.Get());
  for (RagdollPose& p : Poses) p.ConstructDictionary(limbs);

  if (auto* world = scene().FindSystem<engine::PhysicsWorld>()) {
    std::vector<engine::Collider2D*> colliders;
    for (LimbBehaviour* l : limbs) l->gameObject().GetComponents(colliders);
    world->IgnoreCollisionsAmong(colliders);
  } else {
    engine::Log::Warning("Person " + gameObject().name + " enabled before the physics world exists");
  }
  if (!Poses.empty()) SetPose(&Poses[0]);
}

// Spawning mirrored flips the root after it was enabled: the person then turns its poses and
// joint limits round before its first frame.
void PersonBehaviour::OnStart() {
  if (!setUp_) return;
  float facing = transform().localScale().x < 0 ? -1.0f : 1.0f;
  if (facing == AngleOffset) return;
  AngleOffset = facing;
  for (auto& h : Limbs) {
    LimbBehaviour* l = h.Get();
    engine::HingeJoint2D* j = l ? l->Joint.Get() : nullptr;
    if (!j || !l->HasJoint || !j->useLimits()) continue;
    j->SetLimits(-j->upperLimit(), -j->lowerLimit());
    l->originalJointLimits = {-l->originalJointLimits.y, -l->originalJointLimits.x};
  }
}

void PersonBehaviour::OnFrame() {
  if (!setUp_) return;
  const float t = time().deltaTime;

  bool touching = false;

  bool hasLegs = false, legCarries = false;
  int n = 0;
  float wetness = 0, speed = 0;
  // Each limb's parts lie apart in memory: the next limb's are looked up, and asked for, a turn
  // early, and used as they were looked up.
  struct LimbParts {
    const LimbBehaviour* limb = nullptr;
    const CirculationBehaviour* circ = nullptr;
    const PhysicalBehaviour* phys = nullptr;
  };
  auto partsOf = [this](size_t i) {
    LimbParts p;
    if ((p.limb = Limbs[i].Get())) {
      p.circ = p.limb->CirculationBehaviour.Get();
      p.phys = p.limb->PhysicalBehaviour.Get();
      __builtin_prefetch(p.circ);
      __builtin_prefetch(p.phys);
    }
    return p;
  };
  LimbParts next = Limbs.empty() ? LimbParts{} : partsOf(0);
  for (size_t i = 0; i < Limbs.size(); ++i) {
    if (i + 2 < Limbs.size()) __builtin_prefetch(Limbs[i + 2].Get());
    const LimbParts l = next;
    if (i + 1 < Limbs.size()) next = partsOf(i + 1);
    if (!l.limb || !LimbBehaviour::ConnectedThrough(l.circ)) continue;
    ++n;
    touching = touching || l.limb->IsOnFloor;
    if (l.limb->DoStumble && l.limb->FakeUprightForce > 0.001f) {  // a leg
      hasLegs = true;
      legCarries = legCarries || l.limb->IsCapable();
    }
    if (const PhysicalBehaviour* phys = l.phys) {
      wetness += phys->Wetness;
      if (auto* rb = phys->rigidbody.Get()) speed += rb->velocity().SqrLength();
    }
  }
  IsTouchingFloor = touching;
  CanStand = !hasLegs || legCarries;
  n = std::max(n, 1);
  AverageWetness = wetness / static_cast<float>(n);
  AverageSpeed = speed / static_cast<float>(n);
  if (IsTouchingFloor) totalAirtime = 0;

  LimbBehaviour* head = Head.Get();
  if (head && (head->Health < 0.01f || head->IsDismembered))
    for (auto& h : Limbs)
      if (LimbBehaviour* l = h.Get())
        if (auto* c = l->CirculationBehaviour.Get()) c->IsPump = false;

  if (head) BalanceOffset = head->transform().up().x * transform().localScale().x;

  const bool alive = IsAlive();
  if (alive) {
    Consciousness += t / 120;
    auto* headPhys = head ? head->PhysicalBehaviour.Get() : nullptr;
    if (!headPhys || headPhys->Wetness < 0.5f) {
      float breath = std::pow(std::sin(3 * static_cast<float>(time().time)), 16.0f);
      OxygenLevel += t * 60 * 0.5f * breath / 120;
    }
  } else {
    Consciousness -= t / 60;
    OxygenLevel -= t / 120;
  }
  Consciousness = Clamp01(Consciousness);
  ShockLevel = Clamp01(ShockLevel - t / 25);
  PainLevel = Clamp01(PainLevel - t / 5);
  AdrenalineLevel = Clamp01(AdrenalineLevel - 0.5f * t);
  OxygenLevel = Clamp01(OxygenLevel);

  totalAirtime += t;
  if (alive && totalAirtime > StatManager::GetFloat(Stat::RAGDOLL_AIR_TIME))
    StatManager::SetFloat(Stat::RAGDOLL_AIR_TIME, totalAirtime);

  if (CountDeathAsStat) {
    if (!alive && !dead) {
      dead = true;
      StatManager::IncrementInteger(Stat::BODY_COUNT, 1);
    } else if (alive && dead) {
      dead = false;
    }
  }
}

RagdollPose* PersonBehaviour::ChoosePose() const {
  if (dead) return LinkedPose(PoseState::Rest);
  if (OverridePoseIndex != -1 && !Poses.empty()) {
    int count = static_cast<int>(Poses.size());
    int i = ((OverridePoseIndex % count) + count) % count;
    return const_cast<RagdollPose*>(&Poses[static_cast<size_t>(i)]);
  }
  if (PainLevel > 0.8f) return LinkedPose(PoseState::WrithingInPain);
  if (IsTouchingFloor) {
    if (AverageSpeed > 25 || ShockLevel > 0.5f) return LinkedPose(PoseState::Protective);
    if (AverageSpeed < 15 || ShockLevel < 0.2f) return LinkedPose(PoseState::Rest);
    return ActivePose;
  }
  if (AverageSpeed < 10 && ShockLevel <= 0.5f)
    return LinkedPose(AverageWetness >= 0.2f ? PoseState::Swimming : PoseState::Rest);
  if (AverageSpeed < 80 || ShockLevel > 0.5f) return LinkedPose(PoseState::Protective);
  if (AverageWetness < 0.2f) return LinkedPose(PoseState::Flailing);
  return ActivePose;
}

void PersonBehaviour::OnAfterFrame() {
  if (!setUp_) return;
  SetPose(ChoosePose());
}

}  // namespace game
