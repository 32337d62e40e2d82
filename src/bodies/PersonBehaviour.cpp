/*
 * Runs a person as a whole over its limbs. The physics step takes the limbs over from their own
 * hooks, caches their parts in rows_ and steps blood and limbs in one pass. The frame sums the
 * limbs into floor contact, standing, speed and wetness, moves the vitals on and then runs the
 * limbs' frames; after it, ChoosePose picks the pose from those results. The rows hold raw
 * pointers, good only while the scene's count of freed components stays the same. If OnCreate
 * finds no pose for some state, setUp_ stays false and the limbs go on running themselves.
 */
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
#include "world/Global.h"
#include "world/StatManager.h"

namespace game {

using engine::mathf::Clamp01;

namespace {
// The row's parts as the limb's step or frame takes them: the joint only while the limb has it.
const LimbBehaviour::Parts& PartsOf(PersonBehaviour::LimbRow& row) {
  // Set anew at each use, because a limb can lose its joint while the row still holds the old
  // pointer.
  row.parts.joint = row.limb->HasJoint ? row.joint : nullptr;
  return row.parts;
}
}  // namespace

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

// The head alone decides; a person without one counts as dead.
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
  // A null pose leaves the current one standing, so a state without a linked pose does no harm
  // here. An unchanged pose skips the walk over the limbs.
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

  // LinkedPoses and ActivePose point into Poses, so that list must not be resized while they are
  // in use.
  LinkedPoses.fill(nullptr);
  auto& rng = scene().random();
  bool complete = true;
  for (int s = 0; s < kPoseStateCount; ++s) {
    std::vector<RagdollPose*> candidates;
    for (RagdollPose& p : Poses)
      if (static_cast<int>(p.State) == s) candidates.push_back(&p);
    // The first state without a pose ends the search. Later states stay null, and setUp_ ends up
    // false, which turns off the person's own step, frame and pose choice.
    if (candidates.empty()) {
      engine::Log::Error(std::string("Missing pose for : ") + PoseStateName(static_cast<PoseState>(s)));
      complete = false;
      break;
    }
    // Where several poses share a state, each person draws one of them at random and keeps it.
    LinkedPoses[static_cast<size_t>(s)] = *rng.Pick(candidates);
  }

  Consciousness = 1;
  OxygenLevel = 1;
  for (LimbBehaviour* l : limbs) {
    l->Person = this;
    if (l->HasBrain) Head = l;
  }
  if (RandomisedSize) {
    // The range works out at a scale of about 1.00 (1.65 * 0.5 / 0.82397) to 1.14 (1.88 * 0.5 /
    // 0.82397).
    float k = rng.Range(1.65f, 1.88f) * 0.5f / 0.82397f;
    // A person made mirrored stays mirrored.
    transform().SetLocalScale({transform().localScale().x < 0 ? -k : k, k, 0});
  }
  setUp_ = complete;
}

void PersonBehaviour::OnEnable() {
  // The setup below runs once; enabling the person again later skips it.
  if (firstEnabled_ || !setUp_) return;
  firstEnabled_ = true;
  IsTouchingFloor = false;
  AngleOffset = transform().localScale().x < 0 ? -1.0f : 1.0f;
  std::vector<LimbBehaviour*> limbs;
  for (auto& h : Limbs)
    if (h) limbs.push_back(h.Get());
  // This must come before the SetPose below, which looks each limb up in the pose.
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
    // Mirroring negates the limits and swaps them, so that the lower stays below the upper: -10 to
    // 45 becomes -45 to 10. The limb's stored limits turn round the same way, or the two would
    // disagree.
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
  auto visit = [&](const LimbBehaviour* limb, const CirculationBehaviour* circ, const PhysicalBehaviour* phys,
                   const engine::Rigidbody2D* body, bool capable) {
    // Limbs with a blood flow of 0.5 or less are left out, so a severed leg lying on the floor
    // neither counts as touching it nor slows the average.
    if (!LimbBehaviour::ConnectedThrough(circ)) return;
    ++n;
    touching = touching || limb->IsOnFloor;
    if (limb->DoStumble && limb->FakeUprightForce > 0.001f) {  // a leg
      hasLegs = true;
      legCarries = legCarries || capable;
    }
    if (phys) {
      wetness += phys->Wetness;
      // This is the squared speed, and so is AverageSpeed: the 25 in ChoosePose corresponds to
      // limbs all moving at 5 units per second.
      if (body) speed += body->velocity().SqrLength();
    }
  };
  auto isLeg = [](const LimbBehaviour* l) { return l->DoStumble && l->FakeUprightForce > 0.001f; };
  if (limbsTaken_ && RowsHold()) {
    // The rows hold what the handles would give.
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (i + 1 < rows_.size()) {
        __builtin_prefetch(rows_[i + 1].parts.circ);
        __builtin_prefetch(rows_[i + 1].parts.phys);
      }
      LimbRow& row = rows_[i];
      const bool leg = isLeg(row.limb);
      // Capability is worked out for legs only, since visit ignores it for other limbs.
      visit(row.limb, row.parts.circ, row.parts.phys, row.physBody, leg && row.limb->IsCapable(PartsOf(row)));
    }
  } else {
    // Each limb's parts lie apart in memory: the next limb's are looked up, and asked for, a
    // turn early, and used as they were looked up.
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
      if (l.limb)
        visit(l.limb, l.circ, l.phys, l.phys ? l.phys->rigidbody.Get() : nullptr,
              isLeg(l.limb) && l.limb->IsCapable());
    }
  }
  IsTouchingFloor = touching;
  // One capable connected leg is enough. With no connected legs at all CanStand is true as well.
  CanStand = !hasLegs || legCarries;
  // With no connected limb the sums are 0, and dividing by 1 keeps the averages at 0.
  n = std::max(n, 1);
  AverageWetness = wetness / static_cast<float>(n);
  AverageSpeed = speed / static_cast<float>(n);
  if (IsTouchingFloor) totalAirtime = 0;

  LimbBehaviour* head = Head.Get();
  // A dead or severed head stops the pump in every limb. This repeats each frame, so a pump
  // switched on again meanwhile does not last.
  if (head && (head->Health < 0.01f || head->IsDismembered))
    for (auto& h : Limbs)
      if (LimbBehaviour* l = h.Get())
        if (auto* c = l->CirculationBehaviour.Get()) c->IsPump = false;

  if (head) BalanceOffset = head->transform().up().x * transform().localScale().x;

  const bool alive = IsAlive();
  if (alive) {
    // Consciousness takes 120 seconds to climb from 0 to 1 in a living person, and 60 seconds to
    // drain in a dead one.
    Consciousness += t / 120;
    auto* headPhys = head ? head->PhysicalBehaviour.Get() : nullptr;
    if (!headPhys || headPhys->Wetness < 0.5f) {
      // The sixteenth power turns the sine into short breaths, one about every 1.05 seconds.
      // Oxygen rises by 0.25 per second at the peak but by only about 0.05 on average, so filling
      // up from 0 takes some 20 seconds. A head with a wetness of 0.5 or more gets none.
      float breath = std::pow(std::sin(3 * static_cast<float>(time().time)), 16.0f);
      OxygenLevel += t * 60 * 0.5f * breath / 120;
    }
  } else {
    Consciousness -= t / 60;
    OxygenLevel -= t / 120;
  }
  Consciousness = Clamp01(Consciousness);
  // From full, shock fades in 25 seconds, pain in 5 and adrenaline in 2. Clamping here also bounds
  // whatever was added to them since the last frame.
  ShockLevel = Clamp01(ShockLevel - t / 25);
  PainLevel = Clamp01(PainLevel - t / 5);
  AdrenalineLevel = Clamp01(AdrenalineLevel - 0.5f * t);
  OxygenLevel = Clamp01(OxygenLevel);

  // Added after the reset above, so a person on the floor holds one frame's time here, not 0.
  totalAirtime += t;
  // The statistic is a record: it is written only when this fall outlasts the stored one.
  if (alive && totalAirtime > StatManager::GetFloat(Stat::RAGDOLL_AIR_TIME))
    StatManager::SetFloat(Stat::RAGDOLL_AIR_TIME, totalAirtime);

  if (CountDeathAsStat) {
    // The flag makes each death count once. A revival clears it, so dying again counts again.
    if (!alive && !dead) {
      dead = true;
      StatManager::IncrementInteger(Stat::BODY_COUNT, 1);
    } else if (alive && dead) {
      dead = false;
    }
  }

  // Then the limbs' frames, in limb order, as their own hooks ran them after ours.
  if (!limbsTaken_) return;
  const engine::Scene& sc = scene();
  const Global* global = Global::main(sc);
  const bool showStatus = (global && global->ShowLimbStatus) || LimbStatusInspected;
  const engine::Time& clock = time();
  const long frame = clock.frameCount;
  for (LimbRow& row : rows_) {
    // A limb's frame may free components, after which the remaining rows are looked up again one
    // by one. The stamp is left alone, so the next physics step rebuilds them all.
    LimbBehaviour* l = rowsFreedAt_ == sc.componentsFreed() ? row.limb : Refresh(row);
    if (l && l->isRunning() && !l->FramedAt(frame)) l->Frame(PartsOf(row), showStatus);
  }
}

// ---- The limbs' pass -----------------------------------------------------------------------


bool PersonBehaviour::RowsHold() const { return rowsFreedAt_ == scene().componentsFreed(); }

// Looks up everything in the row again from the limb's handle, and returns null if the limb is
// gone; the row's other pointers are then stale and must not be used.
LimbBehaviour* PersonBehaviour::Refresh(LimbRow& row) {
  LimbBehaviour* l = row.handle.Get();
  row.limb = l;
  if (!l) return nullptr;
  row.parts = l->Resolve();
  row.parts.person = this;
  // The blood node is stepped with this limb only if it names the limb as its own.
  row.stepsCirc = row.parts.circ && row.parts.circ->Limb.Get() == l;
  row.joint = l->Joint.Get();
  row.physBody = row.parts.phys ? row.parts.phys->rigidbody.Get() : nullptr;
  return l;
}

void PersonBehaviour::TakeLimbs() {
  rows_.clear();
  for (auto& h : Limbs) {
    LimbBehaviour* l = h.Get();
    // A limb that now belongs to another person keeps its own hooks.
    if (!l || l->Person.Get() != this) continue;
    LimbRow row;
    row.handle = l;
    Refresh(row);
    // With these hooks asleep the person is the one that runs the limb, so each limb taken must be
    // given back through ReleaseLimbs.
    l->SleepHook(kHookPhysicsStep);
    l->SleepHook(kHookFrame);
    if (row.stepsCirc) row.parts.circ->SleepHook(kHookPhysicsStep);
    rows_.push_back(row);
  }
  limbsTaken_ = true;
  rowsFreedAt_ = scene().componentsFreed();
}

void PersonBehaviour::ReleaseLimbs() {
  // Both disabling and destroying come through here, and the second call finds nothing to do.
  if (!limbsTaken_) return;
  limbsTaken_ = false;
  for (LimbRow& row : rows_)
    if (LimbBehaviour* l = row.handle.Get()) {
      l->WakeHook(kHookPhysicsStep);
      l->WakeHook(kHookFrame);
      if (CirculationBehaviour* c = l->CirculationBehaviour.Get(); c && c->Limb.Get() == l)
        c->WakeHook(kHookPhysicsStep);
    }
  rows_.clear();
}

void PersonBehaviour::OnPhysicsStep() {
  if (!setUp_) {
    SleepHook(kHookPhysicsStep);  // the limbs run themselves
    return;
  }
  // The limbs are taken at the first step, and taken again after a release or once any component
  // in the scene has been freed.
  if (!limbsTaken_ || !RowsHold()) TakeLimbs();
  const engine::Scene& sc = scene();
  const engine::Time& clock = time();
  const double now = clock.fixedTime;
  for (size_t i = 0; i < rows_.size(); ++i) {
    LimbRow& row = rows_[i];
    // A step may free components (DestroyImmediate): the rest are looked up again.
    const bool hold = rowsFreedAt_ == sc.componentsFreed();
    if (hold && i + 1 < rows_.size()) {  // the next limb's parts lie elsewhere: ask for them early
      const LimbRow& next = rows_[i + 1];
      __builtin_prefetch(next.limb);
      __builtin_prefetch(next.parts.circ);
      __builtin_prefetch(next.parts.phys);
      __builtin_prefetch(next.parts.body);
      __builtin_prefetch(next.joint);
    }
    LimbBehaviour* l = hold ? row.limb : Refresh(row);
    if (!l) continue;
    const LimbBehaviour::Parts& s = PartsOf(row);
    // Blood goes before the limb, so the limb's step works with this step's flow. The SteppedAt
    // checks skip whatever its own hook already ran in this step, as can happen when the limbs are
    // taken over.
    if (row.stepsCirc && s.circ->isRunning() && !s.circ->SteppedAt(now))
      s.circ->Step(l, s.phys, s.skin, clock, sc.componentsFreed());
    if (l->isRunning() && !l->SteppedAt(now)) l->Step(s);
  }
}

// The limbs get their own hooks back, so they keep running while the person is disabled.
void PersonBehaviour::OnDisable() { ReleaseLimbs(); }
void PersonBehaviour::OnDestroyed() {
  ReleaseLimbs();
  AliveBehaviour::OnDestroyed();
}

// The first match wins: death, then a forced pose, then strong pain, then floor contact, speed,
// shock and wetness.
RagdollPose* PersonBehaviour::ChoosePose() const {
  if (dead) return LinkedPose(PoseState::Rest);
  if (OverridePoseIndex != -1 && !Poses.empty()) {
    int count = static_cast<int>(Poses.size());
    // Wraps any index into the list, negative ones too: with 5 poses, 7 gives 2 and -3 gives 2.
    // Only -1 means no forced pose.
    int i = ((OverridePoseIndex % count) + count) % count;
    return const_cast<RagdollPose*>(&Poses[static_cast<size_t>(i)]);
  }
  if (PainLevel > 0.8f) return LinkedPose(PoseState::WrithingInPain);
  if (IsTouchingFloor) {
    if (AverageSpeed > 25 || ShockLevel > 0.5f) return LinkedPose(PoseState::Protective);
    // Between the two tests lies a band that keeps the current pose, so that it does not flicker:
    // a speed of 20 with a shock of 0.3 changes nothing, while the same speed with a shock of 0.1
    // goes to Rest.
    if (AverageSpeed < 15 || ShockLevel < 0.2f) return LinkedPose(PoseState::Rest);
    return ActivePose;
  }
  if (AverageSpeed < 10 && ShockLevel <= 0.5f)
    return LinkedPose(AverageWetness >= 0.2f ? PoseState::Swimming : PoseState::Rest);
  if (AverageSpeed < 80 || ShockLevel > 0.5f) return LinkedPose(PoseState::Protective);
  // Reached only at a speed of 80 or more with shock at 0.5 or less. A dry person flails; a wet
  // one keeps the current pose.
  if (AverageWetness < 0.2f) return LinkedPose(PoseState::Flailing);
  return ActivePose;
}

void PersonBehaviour::OnAfterFrame() {
  if (!setUp_) return;
  // Chosen after the frame, from this frame's averages and vitals.
  SetPose(ChoosePose());
}

}  // namespace game
