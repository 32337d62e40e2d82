/*
 * Runs one limb of a ragdoll: its health, its bone, the motor in its joint, its wounds and its
 * coming off. OnCreate and OnEnable find the sibling components and subscribe to disintegration;
 * from then on the physics step and the frame do the steady work, each on a Parts bundle resolved
 * once. Contacts and messages arrive in between and change the same Health, Numbness and joint
 * stress. Muscle strength sets how hard the motor may push and the active pose sets how fast,
 * while consciousness, shock and adrenaline are read from the person and partly written back.
 */
#include "bodies/LimbBehaviour.h"

#include <cmath>
#include <limits>

#include "bodies/CirculationBehaviour.h"
#include "bodies/GripBehaviour.h"
#include "bodies/LimbStatusBehaviour.h"
#include "bodies/PersonBehaviour.h"
#include "bodies/SkinMaterialHandler.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/StabState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Perlin.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace game {

using engine::Vec2;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;
using engine::mathf::DeltaAngle;

namespace {

// The limb's context-menu buttons: the bone, and the person's animation overrides.
void DescribeMenuButtons(engine::ClassBuilder<LimbBehaviour>& c) {
  // The limb status display for this limb's person alone (the status bar's button shows it for
  // everyone). Setting rather than flipping, so that several selected limbs of one person agree.
  auto inspected = [](const LimbBehaviour& l) {
    const PersonBehaviour* p = l.Person.Get();
    return p && p->LimbStatusInspected;
  };
  // Builds the setter for one fixed value, so both menu entries share the code. On a limb without
  // a person it does nothing.
  auto inspect = [](bool on) {
    return [on](LimbBehaviour& l) {
      if (PersonBehaviour* p = l.Person.Get()) p->LimbStatusInspected = on;
    };
  };
  // The condition asks for l.Person as well, because inspected is also false for a limb without a
  // person and its negation alone would offer the button there.
  c.Action({.identity = "inspectLimb",
            .label = "Inspect",
            .description = "Shows the health of this person's limbs",
            .labelWhenSeveral = "Inspect",
            .condition = [inspected](const LimbBehaviour& l) { return l.Person && !inspected(l); },
            .run = inspect(true)});
  c.Action({.identity = "stopInspecting",
            .label = "Stop inspecting",
            .description = "Hides the health of this person's limbs",
            .labelWhenSeveral = "Stop inspecting",
            .condition = inspected,
            .run = inspect(false)});
  // Unlike the inspect pair this flips the limb's own state. The label and the action both read
  // Broken, so the text names what the click will do.
  c.Action(
      {.identity = "breakBones",
       .label = [](const LimbBehaviour& l) -> std::string { return l.Broken ? "Mend bone" : "Break bone"; },
       .description = "Mend or break bone",
       .run =
           [](LimbBehaviour& l) {
             if (l.Broken)
               l.HealBone();
             else
               l.BreakBone();
           }});
  // Each shows while the person's override is not already its own ("clear" is -1).
  struct Override {
    const char* identity;
    const char* label;
    const char* whenSeveral;
    const char* description;
    int index;
  };
  static constexpr Override kOverrides[] = {
      {"clearOverride", "Clear animation override", "Reset all animations",
       "Resets the animation to be controlled by the algorithm again", -1},
      {"startStumbling", "Stumble", "Stumble", "Forces the stumbling animation override", 3},
      {"startWalking", "Walk", "Walk", "Forces the walking animation override", 6},
      {"startProtect", "Cower", "Cower", "Forces the protection animation override", 1},
      {"startSit", "Sit", "Sit", "Forces the sitting animation override", 7},
  };
  // The index is copied into the lambdas, which outlive the loop. With OverridePoseIndex at 3, for
  // example, Stumble is hidden and the other four entries show; a limb without a person offers
  // none of them.
  for (const Override& o : kOverrides)
    c.Action({.identity = o.identity,
              .label = o.label,
              .description = o.description,
              .labelWhenSeveral = o.whenSeveral,
              .condition =
                  [index = o.index](const LimbBehaviour& l) {
                    const PersonBehaviour* p = l.Person.Get();
                    return p && p->OverridePoseIndex != index;
                  },
              .run =
                  [index = o.index](LimbBehaviour& l) {
                    if (PersonBehaviour* p = l.Person.Get()) p->OverridePoseIndex = index;
                  }});
}

}  // namespace

SANDBOX_DEFINE_COMPONENT(LimbBehaviour)

void LimbBehaviour::Describe(engine::ClassBuilder<LimbBehaviour>& c) {
  using L = LimbBehaviour;
  using engine::kMemberNonSerialised;
  using engine::kMemberSkip;
  DescribeMenuButtons(c);
  c.On<engine::ContactBegin>(&L::OnContactBegin);
  c.On<engine::ContactStay>(&L::OnContactStay);
  c.On<engine::ContactEnd>(&L::OnContactEnd);
  c.On<engine::JointBroken>(&L::OnJointBroken);
  c.Member("RoughClassification", &L::RoughClassification);
  // The links marked as skipped are run-time pointers: OnCreate looks up the sibling components
  // among them on the limb's own object, and MakeStatusMarker sets myStatus.
  c.Member("SkinMaterialHandler", &L::SkinMaterialHandler, kMemberSkip);
  c.Member("PhysicalBehaviour", &L::PhysicalBehaviour, kMemberSkip);
  c.Member("CirculationBehaviour", &L::CirculationBehaviour, kMemberSkip);
  c.Member("Person", &L::Person, kMemberSkip);
  c.Member("Joint", &L::Joint, kMemberSkip);
  c.Member("Collider", &L::Collider, kMemberSkip);
  c.Member("GripBehaviour", &L::GripBehaviour, kMemberSkip);
  c.Member("myStatus", &L::myStatus, kMemberSkip);
  c.Member("ConnectedLimbs", &L::ConnectedLimbs);
  c.Member("Vitality", &L::Vitality);
  c.Member("InitialHealth", &L::InitialHealth);
  c.Member("HasBrain", &L::HasBrain);
  c.Member("RegenerationSpeed", &L::RegenerationSpeed);
  c.Member("ImpactPainMultiplier", &L::ImpactPainMultiplier);
  c.Member("BreakingThreshold", &L::BreakingThreshold);
  c.Member("BaseStrength", &L::BaseStrength);
  c.Member("FakeUprightForce", &L::FakeUprightForce);
  c.Member("ShotDamageMultiplier", &L::ShotDamageMultiplier);
  c.Member("DoStumble", &L::DoStumble);
  c.Member("IsLethalToBreak", &L::IsLethalToBreak);
  c.Member("DoBalanceJerk", &L::DoBalanceJerk);
  c.Member("BloodDecalType", &L::BloodDecalType);
  c.Member("color", &L::color);
  c.Member("BloodMuscleStrengthRatio", &L::BloodMuscleStrengthRatio);
  c.Member("BalanceMuscleMovement", &L::BalanceMuscleMovement);
  c.Member("Health", &L::Health);
  c.Member("Numbness", &L::Numbness);
  c.Member("IsAndroid", &L::IsAndroid);
  c.Member("IsZombie", &L::IsZombie);
  // Derived state: OnCreate sets it from whether a hinge is found, and SynchroniseDismemberment
  // clears it again for a limb whose IsDismembered is set.
  c.Member("HasJoint", &L::HasJoint, kMemberNonSerialised);
  c.Member("Broken", &L::Broken);
  c.Member("Frozen", &L::Frozen);
  c.Member("IsDismembered", &L::IsDismembered);
  c.Member("IsActiveInCurrentPose", &L::IsActiveInCurrentPose, kMemberNonSerialised);
  c.Member("previousVelocity", &L::previousVelocity, kMemberNonSerialised);
  c.Member("stumbleTime", &L::stumbleTime, kMemberNonSerialised);
  c.Member("jointStress", &L::jointStress, kMemberNonSerialised);
  c.Member("randomOffset", &L::randomOffset, kMemberNonSerialised);
  c.Member("originalJointLimits", &L::originalJointLimits, kMemberNonSerialised);
  c.Member("BruiseCount", &L::BruiseCount);
  c.Member("LimbStatus", &L::LimbStatus);
  c.Member("shotHeat", &L::shotHeat, kMemberNonSerialised);
  c.Member("IsOnFloor", &L::IsOnFloor, kMemberNonSerialised);
  c.Handle(msg::Shot, &L::OnShot);
  c.Handle(msg::ExitShot, &L::OnExitShot);
  c.Handle(msg::Stabbed, &L::OnStabbed);
  c.Handle(msg::Slice, &L::Slice);
  c.Handle(msg::Damage, &L::Damage);
  c.Handle(msg::StunImpact, &L::OnStunImpact);
  c.Handle(msg::WaterImpact, &L::OnWaterImpact);
}

// ---- Queries -------------------------------------------------------------------------------

bool LimbBehaviour::IsConsideredAlive() const {
  // A zombie limb counts as alive even when it is cut off. For the others all three conditions
  // must hold, so a healthy limb whose flow has sunk to 0.25 no longer counts.
  if (IsZombie) return true;
  return IsConnectedToMainBody() && BloodFlow() > 0.25f && Health > 0.01f;
}

// Turns the handles into plain pointers once, so that a step or frame need not look them up again.
// Any of the component pointers may be null. The joint is filled in only while HasJoint is set,
// which keeps a torn-off limb from driving a hinge that is about to be destroyed.
LimbBehaviour::Parts LimbBehaviour::Resolve() const {
  Parts s;
  s.person = Person.Get();
  s.phys = PhysicalBehaviour.Get();
  s.circ = CirculationBehaviour.Get();
  s.body = BodyOf(s.phys);
  if (HasJoint) s.joint = Joint.Get();
  s.skin = SkinMaterialHandler.Get();
  s.clock = &time();
  return s;
}

bool LimbBehaviour::IsCapable() const { return IsCapable(Resolve()); }

// The order of the tests decides: Frozen stops even a zombie, and a zombie skips all the vital
// checks. A limb without a person is never capable unless it is a zombie.
bool LimbBehaviour::IsCapable(const Parts& s) const {
  if (Frozen) return false;
  if (IsZombie) return true;
  const PersonBehaviour* p = s.person;
  if (!p) return false;
  const float flow = s.flow();
  return Health > 1 && p->Consciousness > 0.8f && p->ShockLevel < 0.5f && p->PainLevel < 0.5f &&
         Numbness < 0.5f && flow > 0.5f && !Broken && flow > 0.25f;
}

float LimbBehaviour::MotorStrength() const { return MotorStrength(Resolve()); }

// Tells whether the person is too far gone for the muscles to pull. Adrenaline lowers the
// consciousness needed, from 0.8 down to a floor of 0.3: at adrenaline 0.2 the bar is 0.6, so
// consciousness 0.5 is slack, while at adrenaline 0.5 it is 0.3 and the same limb still pulls.
// Without a person consciousness counts as 1, so the limb is not slack.
bool LimbBehaviour::Slack(const Parts& s) const {
  const PersonBehaviour* p = s.person;
  float consciousness = p ? p->Consciousness : 1.0f;
  float a = p ? p->AdrenalineLevel : 0.0f;
  return consciousness < std::max(0.3f, 0.8f - a);
}

float LimbBehaviour::MotorStrength(const Parts& s) const {
  if (IsZombie) return BaseStrength;
  if (Slack(s)) return 0;
  // As settled, without writing them back: a query changes nothing.
  return StrengthOf(s, std::max(Health, 0.0f), Clamp01(Numbness));
}

// The writing twin of MotorStrength: it brings Health up to at least 0 and Numbness into 0 to 1
// for good. A zombie or a slack limb returns before that, so their values stay unsettled.
float LimbBehaviour::TakeMotorStrength(const Parts& s) {
  if (IsZombie) return BaseStrength;
  if (Slack(s)) return 0;
  Health = std::max(Health, 0.0f);
  Numbness = Clamp01(Numbness);
  return StrengthOf(s, Health, Numbness);
}

// Gives the torque share between 0 and BaseStrength. Both callers must pass health and numbness
// already settled, and must have dealt with zombies and slack limbs first, since neither is looked
// at here.
float LimbBehaviour::StrengthOf(const Parts& s, float settledHealth, float numbness) const {
  const PersonBehaviour* p = s.person;
  const float consciousness = p ? p->Consciousness : 1.0f;
  const float a = p ? p->AdrenalineLevel : 0.0f;
  auto* phys = s.phys;
  float charge = phys ? phys->Charge() : 0.0f;
  if (Broken && charge < 0.05f) return 0;  // a broken limb moves only under current
  // The ratio becomes an exponent. At ratio 1 it is 3, so a flow of 0.5 leaves an eighth of the
  // strength.
  float r = 3 * BloodMuscleStrengthRatio;
  auto* skin = s.skin;
  float burn = phys ? phys->BurnProgress() : 0.0f;
  float acid = skin ? skin->acidProgress : 0.0f;
  // Health counts as a share of what the limb started with; an InitialHealth of zero gives a share
  // of 0 instead of a division by zero.
  float health = InitialHealth != 0 ? settledHealth / InitialHealth : 0.0f;
  auto power = [r](float x) { return r == 3 ? x * x * x : std::pow(x, r); };  // 3 is the usual ratio
  // The factors multiply, so a single one at zero, such as a complete burn, takes all the strength
  // away. Adrenaline is added to the health share and can make up for lost health. With flow,
  // amount and health share at 1, no adrenaline, no burn or acid, consciousness 0.9 and numbness
  // 0.5, the result is 0.9 * 0.5 = 0.45.
  float m = power(s.flow()) * (health + a) * power(s.amount()) * Clamp01(a + consciousness) *
            Clamp01(1 - burn) * Clamp01(1 - acid) * Clamp01(a - numbness + 1);
  // Current sets a lower bound whatever the vitals say: a charge of 1 gives at least half of
  // BaseStrength, and 2 gives all of it.
  m = std::max(m, 0.5f * charge);
  return BaseStrength * Clamp01(m);
}

void LimbBehaviour::SetColor(engine::Color c) {
  color = c;
  if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->color = c;
}

const DecalInformation& LimbBehaviour::MyBloodDecalType() const { return Decals::Get(BloodDecalType); }

engine::Rigidbody2D* LimbBehaviour::Body() const { return BodyOf(PhysicalBehaviour.Get()); }

// Prefers the body the physical component already knows and searches the object only without one.
// The result can still be null, so the callers test it.
engine::Rigidbody2D* LimbBehaviour::BodyOf(const game::PhysicalBehaviour* phys) const {
  if (engine::Rigidbody2D* rb = phys ? phys->rigidbody.Get() : nullptr) return rb;
  return gameObject().GetComponent<engine::Rigidbody2D>();
}

// ---- Lifecycle -----------------------------------------------------------------------------

// The status marker is made the first time the display shows this limb, and kept (hidden) after.
void LimbBehaviour::MakeStatusMarker() {
  // Set before anything can fail, so a marker without a name or with a template that does not load
  // is tried once and warned about once, not again on each frame.
  statusMade_ = true;
  if (LimbStatus.empty()) return;
  std::string error;
  const engine::Template* t = engine::Resources::LoadTemplate(LimbStatus, &error);
  if (!t) {
    engine::Log::Warning("Limb status marker \"" + LimbStatus + "\": " + error);
    return;
  }
  engine::GameObject* marker = scene().Instantiate(*t, transform().position(), 0, &gameObject());
  if (auto* status = marker ? marker->GetComponent<LimbStatusBehaviour>() : nullptr) {
    status->SetLimb(this);
    // A limb already gone to dust shows no marker, as one made earlier would have hidden itself.
    if (auto* phys = PhysicalBehaviour.Get(); phys && phys->isDisintegrated) status->hiddenForGood = true;
    myStatusMarker = status;
  }
  // Kept even when the marker has no LimbStatusBehaviour, so that OnDestroyed can still remove the
  // object.
  myStatus = marker;
}

// The order matters. InitialHealth is taken after the android's doubling, so a Health of 100
// becomes 200 in both and the health share starts at 1. SetupJoint comes last because the strength
// it asks for is worked out from InitialHealth and the components found here.
void LimbBehaviour::OnCreate() {
  SetColor(engine::Color::White());
  engine::GameObject& go = gameObject();
  SkinMaterialHandler = go.GetComponent<game::SkinMaterialHandler>();
  PhysicalBehaviour = go.GetComponent<game::PhysicalBehaviour>();
  CirculationBehaviour = go.GetComponent<game::CirculationBehaviour>();
  GripBehaviour = go.GetComponent<game::GripBehaviour>();
  // These back links let the other components reach their limb; SynchroniseDismemberment finds the
  // neighbouring limb through the circulation's Limb.
  if (auto* s = SkinMaterialHandler.Get()) s->limb = this;
  if (auto* c = CirculationBehaviour.Get()) c->Limb = this;
  Collider = go.GetComponent<engine::Collider2D>();
  Joint = go.GetComponent<engine::HingeJoint2D>();
  if (IsAndroid) Health *= 2;
  InitialHealth = Health;
  HasJoint = Joint.Get() != nullptr;
  // Shifts this limb's place in the twitch noise of Wince and goes into the pose animation, so
  // that limbs do not all move in unison.
  randomOffset = static_cast<float>(scene().random().Range(-10000, 10000));
  if (HasJoint) SetupJoint();
}

void LimbBehaviour::OnEnable() {
  // The set-up below must run once: a second pass would subscribe to the same events again and
  // overwrite the stored subscriptions.
  if (firstEnabled_) return;
  firstEnabled_ = true;
  if (auto* phys = PhysicalBehaviour.Get()) {
    disintegrationSub_ = phys->OnDisintegration.Subscribe([this](game::PhysicalBehaviour&) {
      // The circulation's own disintegration is its business; the joint lets go at once.
      if (auto* j = Joint.Get(); j && HasJoint) {
        // With no force left to resist, the joint gives way. Resetting fragilityJoint makes the
        // remembered force and torque invalid, because the joint no longer has them.
        j->SetBreakForce(0);
        j->SetBreakTorque(0);
        fragilityJoint.Reset();
      }
    });
  }
  IsOnFloor = false;
  if (Broken) BreakBoneInternal();
  // Comes before the joint is used below: a limb that starts out dismembered loses its joint and
  // HasJoint here, and so skips the limits and the parent subscription.
  SynchroniseDismemberment();
  if (auto* j = Joint.Get(); j && HasJoint) {
    originalJointLimits = {j->lowerLimit(), j->upperLimit()};
    if (auto* parentBody = j->connectedBody())
      if (auto* parentLimb = parentBody->gameObject().GetComponent<LimbBehaviour>())
        if (auto* pp = parentLimb->PhysicalBehaviour.Get()) {
          // When the limb this one hangs from turns to dust, this one is sliced off. The parent is
          // remembered by itself, since the joint that leads to it may be gone when OnDestroyed
          // has to unsubscribe.
          parentPhysical_ = pp;
          parentDisintegrationSub_ =
              pp->OnDisintegration.Subscribe([this](game::PhysicalBehaviour&) { Slice(); });
        }
  }
}

void LimbBehaviour::OnDestroyed() {
  if (engine::GameObject* marker = myStatus.Get(); marker && !marker->IsBeingDestroyed())
    scene().Destroy(marker);
  // Both callbacks capture this limb, so they have to go with it; left behind, a later
  // disintegration would call into a destroyed object. The handles are asked again because either
  // component may already be gone.
  if (auto* phys = PhysicalBehaviour.Get(); phys && disintegrationSub_)
    phys->OnDisintegration.Unsubscribe(disintegrationSub_);
  if (auto* pp = parentPhysical_.Get(); pp && parentDisintegrationSub_)
    pp->OnDisintegration.Unsubscribe(parentDisintegrationSub_);
}

// ---- Physics step --------------------------------------------------------------------------

// The muscle strength reads nothing the rest of the step changes, so while the step drives the
// motor it is worked out once, on first use.
float LimbBehaviour::StepStrength(const Parts& s) {
  // Outside the step, damage may have changed the vitals since the last answer, so nothing
  // remembered is used.
  if (!inStep_) return TakeMotorStrength(s);
  if (!stepStrengthKnown_) {
    stepStrength_ = TakeMotorStrength(s);
    stepStrengthKnown_ = true;
  }
  return stepStrength_;
}

// Looked up once: objects are deleted only between frames, so the parts hold for the step.
void LimbBehaviour::OnPhysicsStep() {
  if (!SteppedThisStep()) Step(Resolve());  // the person may have taken us in this very step
}

// The time alone could still match after the step has ended, so inPhysicsStep is asked too.
bool LimbBehaviour::SteppedThisStep() const { return time().inPhysicsStep && steppedAt_ == time().fixedTime; }
bool LimbBehaviour::FramedThisFrame() const { return framedAt_ == time().frameCount; }

void LimbBehaviour::Step(const Parts& s) {
  const engine::Time& clock = *s.clock;
  // Marked before the early return, so that a limb without a dynamic body is not taken up a second
  // time in the same step.
  steppedAt_ = clock.fixedTime;
  // Counts the shots between two steps. OnShot needs more than 5 before it may crush the limb, so
  // at least six have to land before this reset.
  shotHeat = 0;
  engine::Rigidbody2D* rb = s.body;
  if (!rb || rb->bodyType() != engine::RigidbodyType2D::Dynamic) return;
  const float dt = clock.fixedDeltaTime;
  PersonBehaviour* person = s.person;
  auto* phys = s.phys;
  const float charge = phys ? phys->Charge() : 0.0f;

  // The joint's angle holds for the whole step: the bodies move only in the world's step.
  stepAngleKnown_ = false;
  motorWritten_ = false;
  if (s.joint) {
    stepAngle_ = s.joint->jointAngle();
    stepJoint_ = s.joint;
    stepAngleKnown_ = true;
  }
  // Comes after the angle is stored, so that JointAngle answers from the stored value.
  JointStress(s.joint);

  // Not scaled by the step's length: a charge of 10 costs 0.1 health in each step.
  LoseHealth(0.01f * charge);  // per step, as current runs through
  // A wet android charges itself up further with each step. The local charge was read before this,
  // so the cramp below still uses the old value, while StrengthOf asks for the charge anew.
  if (IsAndroid && phys && phys->Wetness > 0.25f) phys->SetCharge(phys->Charge() + 0.5f);

  if (phys && phys->OnFire() && IsConsideredAlive()) {
    LoseHealth(0.5f * dt);
    if (person) person->AddPain(phys->BurnIntensity() * dt);
  }

  const RagdollPose* active = person ? person->ActivePose : nullptr;
  // Opened after the losses above, so the strength remembered for this step already includes them.
  // It has to be closed again before the step ends, or later calls would get stale answers.
  inStep_ = true;
  stepStrengthKnown_ = false;
  // Nothing the rest of the step does changes it: settling the vitals keeps Health above 1
  // and Numbness under 0.5 where they were.
  stepCapable_ = IsCapable(s);
  // The flow needed to stand falls as adrenaline rises: 0.9 with none, 0.7 at 0.2. IsCapable asks
  // a living limb for more than 0.5 in any case, so adrenaline cannot bring the bar below that; a
  // zombie passes both tests.
  if (person && active && (s.flow() > std::max(0.25f, 0.9f - person->AdrenalineLevel) || IsZombie) &&
      person->IsTouchingFloor && active->ShouldStandUpright && stepCapable_) {
    if (FakeUprightForce > 0.001f && person->CanStand) FakeStandUpright(s);
    if (!IsZombie) {
      float t = Clamp01(active->DragInfluence);
      // Steadies a standing limb: at a DragInfluence of 1 it loses 8% of its spin and 6% of its
      // speed in each step.
      rb->SetAngularVelocity(rb->angularVelocity() * (1 - 0.08f * t));
      rb->SetVelocity(rb->velocity() * (1 - 0.06f * t));
    }
  }

  if (s.joint) {
    if (Frozen) {
      // A frozen joint is held stiff: a fixed strength in place of the muscles, and an influence
      // of 1 that replaces the motor's speed with zero at once.
      SetMotorStrength(s, 10);
      InfluenceMotor(s.joint, 0, 1);
    } else {
      // Sets the torque limit even when no pose applies; the branches below only choose the speed.
      // A strength of 0 leaves the joint limp whatever the speed.
      SetMotorStrength(s, StepStrength(s));
      // Only a limb that jerks for balance or stumbles has overrides to apply; for the rest they
      // change nothing (the strength they read is already known).
      const bool overridden = (DoBalanceJerk || DoStumble) && ApplyPoseOverrides(s);
      if (!overridden && IsActiveInCurrentPose && active) {
        // MoveIntoPose(s, *active, 1, 1), with the target the person keeps for its active pose.
        if (const LimbPose* lp = activeLimbPose) {
          const float a = lp->EvaluateAngle(active->AnimationSpeedMultiplier, static_cast<float>(clock.time),
                                            randomOffset);
          // The person is surely set here, because active was read from it.
          const float target = s.joint->referenceAngle() + a * person->AngleOffset;
          // The difference goes the short way round: from 170 to -170 degrees it is 20, not -340.
          const float e = DeltaAngle(stepAngle_, target);
          // The wanted speed grows with the angle still to cover, and half the gap to it is closed
          // in each step. With a modifier of 0, a rigidity of 2 and 10 degrees to go, the wanted
          // speed is 20, and a motor at rest gets 10.
          InfluenceMotor(s.joint, (lp->PoseRigidityModifier + 1) * active->Rigidity * e, 0.5f);
        }
      }
    }
    // Cramp under current. Without current it leaves the speed as it is, and only wakes the
    // bodies, which a motor written this step has done already.
    if (charge != 0 || !motorWritten_) {
      // The sign of the person's horizontal scale turns the cramp round with the way the body
      // faces. From a charge of 2 upwards the cramp replaces the pose's speed completely.
      float facing = person ? person->transform().localScale().x : 1.0f;
      InfluenceMotor(s.joint, -50 * facing, 0.5f * charge);
    }
  }
  inStep_ = false;
  stepAngleKnown_ = false;

  Vec2 v = rb->velocity();
  // A sudden change of velocity hurts. The change is compared squared, so the bar of 28 is a jump
  // of about 5.3; a jump of 10 gives 100 and costs about 3.6 health.
  float d = (previousVelocity - v).SqrLength();
  previousVelocity = v;
  if (d > 28) LoseHealth(d / 28);
}

// Wears the bone down while the joint is forced more than 5 degrees past its limits. Each such
// step adds stress and each step takes 1.8% off, so constant strain levels out: at 0.5 a step it
// peaks near 27.8, and for an android at 0.2 near 11.1. A BreakingThreshold above that is not
// reached by strain alone. Broken bones and joints without limits gather nothing.
void LimbBehaviour::JointStress(engine::HingeJoint2D* j) {
  if (!j || Broken || !j->useLimits()) return;
  float angle = JointAngle(j);
  if (angle > originalJointLimits.y + 5 || angle < originalJointLimits.x - 5)
    jointStress += IsAndroid ? 0.2f : 0.5f;
  if (jointStress > BreakingThreshold && !Broken) BreakBoneInternal();
  jointStress *= 0.982f;
}

// ---- Frame ---------------------------------------------------------------------------------

bool LimbBehaviour::ShowsStatus() const {
  const Global* global = Global::main(scene());
  const PersonBehaviour* person = Person.Get();
  return (global && global->ShowLimbStatus) || (person && person->LimbStatusInspected);
}

void LimbBehaviour::OnFrame() {
  if (!FramedThisFrame()) Frame(Resolve(), ShowsStatus());
}

void LimbBehaviour::Frame(const Parts& s, bool showing) {
  framedAt_ = s.clock->frameCount;
  const float t = s.clock->deltaTime;
  JointFragility(s);
  // Regeneration comes first and the losses follow, so the states settled further down have the
  // last word on Health.
  Health += RegenerationSpeed * t;
  Drowning(s, t);
  // Feeling returns in 20 seconds from full numbness. The value can run below 0 here;
  // TakeMotorStrength brings it back into range.
  Numbness -= t / 20;
  // A limb cut off from the circulation loses half of its starting health a second, so without
  // regeneration a full one is empty after about two.
  if (!ConnectedThrough(s.circ)) LoseHealth(0.5f * InitialHealth * t);
  // Dropping what a dead hand holds waits for the grip to be able to let go.
  auto* phys = s.phys;
  // Stands after all the gains and losses above on purpose: dust stays at 0 health and a zombie is
  // put back to full. Dust is asked first, so a disintegrated zombie is not revived.
  if (phys && phys->isDisintegrated) {
    RegenerationSpeed = 0;
    Health = 0;
  } else if (IsZombie) {
    Health = InitialHealth;
  }
  if (phys && phys->IsBeingStabbed() && phys->FindStabs()) {
    engine::Rigidbody2D* rb = s.body;
    for (auto& h : phys->FindStabs()->beingStabbedBy) {
      game::PhysicalBehaviour* stabber = h.Get();
      if (!stabber || !stabber->StabCausesWound) continue;
      engine::Rigidbody2D* srb = stabber->rigidbody.Get();
      // A side without a body counts as standing still. The blade is bloodied only while it moves
      // against the limb, not while both travel together.
      Vec2 rel = (srb ? srb->velocity() : Vec2{}) - (rb ? rb->velocity() : Vec2{});
      if (rel.Length() > 0.05f) SendBloodDecal(stabber->gameObject(), stabber->transform().position().xy());
    }
  }
  if (showing && !statusMade_) MakeStatusMarker();
  // statusMayShow carries the display's last state over, so the marker is refreshed once more
  // after the display is switched off and can take notice of it.
  if (showing || statusMayShow) {
    if (LimbStatusBehaviour* status = myStatusMarker.Get()) status->Refresh();
    statusMayShow = showing;
  }
}

// Sets how much the joint withstands from BreakingThreshold and rot. This is also how Slice works:
// it sets the threshold to 0, and the next pass here gives the joint a break force of 0.
void LimbBehaviour::JointFragility(const Parts& s) {
  auto* j = s.joint;
  if (!j) return;
  auto* phys = s.phys;
  if (phys && phys->isDisintegrated) {
    j->SetBreakForce(0);
    fragilityJoint.Reset();
    return;
  }
  auto* skin = s.skin;
  float rot = skin ? skin->rottenProgress : 0.0f;
  // Rot weakens the joint, but never below a tenth. With a threshold of 10 and no rot x is 1200,
  // which gives a break force of 2160, or 240000 for an android; with rot at 0.95 x is 120.
  float x = BreakingThreshold * 120 * Clamp(1 - rot, 0.1f, 1);
  if (std::isinf(x)) x = std::numeric_limits<float>::max();
  const float force = IsAndroid ? x * 200 : x * 1.8f, torque = x * 1500;
  // Mostly the same as last frame. Nothing but this limb sets its joint's limits, so the joint
  // is not even read then: it stays out of the cache until the step needs it.
  if (fragilityJoint == Joint && writtenBreakForce == force && writtenBreakTorque == torque) return;
  if (j->breakForce() != force) j->SetBreakForce(force);
  if (j->breakTorque() != torque) j->SetBreakTorque(torque);
  fragilityJoint = Joint;
  writtenBreakForce = force;
  writtenBreakTorque = torque;
}

void LimbBehaviour::Drowning(const Parts& s, float dt) {
  // An android is spared while it is connected to the circulation.
  if (IsAndroid && ConnectedThrough(s.circ)) return;
  PersonBehaviour* p = s.person;
  if (!p) return;
  // Runs for each limb, so a lack of oxygen costs all of them one health a second.
  if (p->OxygenLevel < 0.05f) LoseHealth(dt);
  auto* phys = s.phys;
  // Only a limb with a brain uses up oxygen. The level belongs to the person, and would otherwise
  // drain once for each wet limb.
  if (HasBrain && phys && phys->Wetness >= 0.5f) {
    p->OxygenLevel -= dt / DrownTimeInSeconds;
    p->AddPain(0.9f * dt);
  }
}

// ---- Health and bone -----------------------------------------------------------------------

void LimbBehaviour::StopPump() {
  if (auto* c = CirculationBehaviour.Get()) c->IsPump = false;
}

// Health may drop below zero here and is lifted to 0 later by TakeMotorStrength. The pump stops
// below zero, not at exactly zero, so code that assigns 0 to Health does not stop it by that
// alone.
void LimbBehaviour::LoseHealth(float amount) {
  Health -= amount;
  if (Health < 0) StopPump();
}

void LimbBehaviour::Damage(float amount) { LoseHealth(amount); }

void LimbBehaviour::BreakBone() {
  // Breaking a second time would widen the joint's limits again and repeat the shock and the
  // sound.
  if (!Broken) BreakBoneInternal();
}

// Without a joint just the flag is set. With one, a lethal bone also takes the health, the person
// is shocked unless it is a zombie, and the joint loosens.
void LimbBehaviour::BreakBoneInternal() {
  Broken = true;
  auto* j = Joint.Get();
  if (!j || !HasJoint) return;
  if (IsLethalToBreak) Health = 0;
  auto& rng = scene().random();
  PersonBehaviour* p = Person.Get();
  if (p && !IsZombie) p->ShockLevel += rng.Range(0.0f, 5.0f);
  if (p) {
    p->Wince(rng.Value() * 150);
    PlayRandomClip(p->BoneBreakClips);
  }
  if (j->useLimits()) {
    float lo = j->lowerLimit(), hi = j->upperLimit();
    // Each limit moves halfway to a half turn: limits of -20 and 40 become -100 and 110.
    j->SetLimits(lo + (-180 - lo) / 2, hi + (180 - hi) / 2);  // the broken joint flops
  }
}

void LimbBehaviour::HealBone() {
  Broken = false;
  auto* j = Joint.Get();
  if (j && HasJoint && j->useLimits()) {
    // Old stress has to go, or JointStress could break the mended bone again in the next step. The
    // limits return to those recorded in OnEnable; lost health does not come back.
    jointStress = 0;
    j->SetLimits(originalJointLimits.x, originalJointLimits.y);
  }
}

// The blood effect is optional: without a name, or when it fails to load, the limb is still
// disintegrated.
void LimbBehaviour::Crush() {
  PersonBehaviour* p = Person.Get();
  if (p && !p->BloodExplosionPrefab.empty()) {
    std::string error;
    if (const engine::Template* t = engine::Resources::LoadTemplate(p->BloodExplosionPrefab, &error))
      scene().Instantiate(*t, transform().position(), 0);
    else
      engine::Log::Warning("Blood explosion \"" + p->BloodExplosionPrefab + "\": " + error);
  }
  if (auto* phys = PhysicalBehaviour.Get()) phys->Disintegrate();
}

// The common path for blows from contacts, water and slicing. The bone is judged first, so a
// lethal break sets Health to 0 before the blow's own loss is taken off, which then carries it
// below zero and stops the pump.
void LimbBehaviour::ActOnImpact(float impulse, Vec2 worldPoint) {
  (void)worldPoint;  // where the bruise goes, once the skin keeps marks
  auto& rng = scene().random();
  if (impulse > BreakingThreshold && rng.Value() > 0.5f && !Broken) BreakBoneInternal();
  // The loss grows with the square of the impulse: 2 costs 11.2 health, and the 15 that Slice uses
  // costs 630.
  LoseHealth(2.8f * impulse * impulse);
  // Vital limbs pass on more. With a Vitality of 1 and an impulse of 5, s is 4: enough for a blow
  // to the brain to cut consciousness to a fifth or less, on an even chance, and to add 0.16 shock
  // if the limb is still connected.
  float s = (Vitality + 1) * impulse * 0.4f;
  PersonBehaviour* p = Person.Get();
  if (!p) return;
  if (HasBrain && s > 3 && !IsAndroid && rng.Value() > 0.5f) p->Consciousness *= rng.Value() * 0.2f;
  if (s > 0.2f && IsConnectedToMainBody()) p->ShockLevel += 0.04f * s;
}

// Twitches the joint by pushing its motor speed. The noise lies around 0.5, so 2 * n - 1 swings to
// both sides; at an intensity of 150 the speed aimed for reaches up to about 9000 either way, and
// half of the gap is taken. A limb that is cut off or nearly dead does not react.
void LimbBehaviour::Wince(float intensity) {
  if (!Joint || !HasJoint || !IsConnectedToMainBody() || Health < 0.1f) return;
  float n = engine::Perlin::Noise(static_cast<float>(time().time) * 8, randomOffset);
  InfluenceMotorSpeed(60 * intensity * (2 * n - 1), 0.5f);
}

// ---- Motor ---------------------------------------------------------------------------------

float LimbBehaviour::MotorRigidityFactor() const {
  // A pose can relax a limb but not strengthen it here: a modifier of -0.4 leaves 0.6 of the
  // torque, while anything above 0 is capped at 1 and acts only through the speed.
  if (!IsActiveInCurrentPose || !activeLimbPose) return 1;
  return Clamp01(activeLimbPose->PoseRigidityModifier + 1);
}

void LimbBehaviour::SetMotorStrength(float strength) { SetMotorStrength(Resolve(), strength); }

// Limits how hard the motor may push, with six times the torque for an android. Which way and how
// fast it turns is left to InfluenceMotor.
void LimbBehaviour::SetMotorStrength(const Parts& s, float strength) {
  if (!s.joint) return;
  // Mostly what it already is: the same torque written again changes nothing.
  const float torque = MotorRigidityFactor() * (IsAndroid ? 6.0f : 1.0f) * strength;
  if (torque != s.joint->maxMotorTorque()) s.joint->SetMaxMotorTorque(torque);
}

void LimbBehaviour::SetMotorStrengthToMuscleStrength() {
  const Parts s = Resolve();
  SetMotorStrength(s, TakeMotorStrength(s));
}

void LimbBehaviour::InfluenceMotorSpeed(float value, float influence) {
  if (HasJoint) InfluenceMotor(Joint.Get(), value, influence);
}

// Blends the motor's speed towards a value, so several influences in one step add up instead of
// the last one winning. Two calls with 100 at half influence take it from 0 to 50 and then to 75.
// motorWritten_ tells Step that the motor has been written already.
void LimbBehaviour::InfluenceMotor(engine::HingeJoint2D* j, float value, float influence) {
  if (!j) return;
  float speed = j->motorSpeed();
  j->SetMotorSpeed(speed + Clamp01(influence) * (value - speed));
  motorWritten_ = true;
}

float LimbBehaviour::JointAngle(const engine::HingeJoint2D* j) const {
  // The stored angle answers only for the joint it was read from, and only during the step;
  // otherwise the joint is asked.
  return stepAngleKnown_ && j == stepJoint_ ? stepAngle_ : j->jointAngle();
}

void LimbBehaviour::SetupJoint() {
  auto* j = Joint.Get();
  if (!j) return;
  j->SetUseMotor(true);
  j->SetMaxMotorTorque(TakeMotorStrength(Resolve()));
  // A motor at speed 0 resists turning, so the limb starts out holding its position.
  j->SetMotorSpeed(0);
}

void LimbBehaviour::FakeStandUpright() { FakeStandUpright(Resolve()); }

// Turns the body back towards a rotation of 0 by the short way: at 350 degrees the difference is
// 10, not -350. The torque grows with the lean and with muscle strength, so a weak limb gets
// little help and a slack one none.
void LimbBehaviour::FakeStandUpright(const Parts& s) {
  if (IsDismembered) return;
  engine::Rigidbody2D* rb = s.body;
  const PersonBehaviour* p = s.person;
  if (!rb || !p || !p->ActivePose) return;
  float a = DeltaAngle(rb->rotation(), 0);
  float torque = a * FakeUprightForce * StepStrength(s);
  if (IsAndroid) torque *= 9;
  torque *= 1.2f * p->ActivePose->UprightForceMultiplier;
  // A NaN given to the body would spread into its motion, so such a torque is dropped.
  if (!std::isnan(torque)) rb->AddTorque(torque);
}

namespace {
// Returns null when the limb has no part in the pose. The short cut holds only while
// activeLimbPose matches the person's ActivePose, so the two have to change together.
const LimbPose* TargetIn(const RagdollPose& pose, const LimbBehaviour* limb, const PersonBehaviour* p) {
  if (p && p->ActivePose == &pose) return limb->activeLimbPose;  // the common case, without a lookup
  return pose.Find(limb);
}
}  // namespace

// Step repeats this formula for the active pose with both multipliers at 1, so a change to one
// must be made in the other too.
void LimbBehaviour::MoveIntoPoseTowards(const Parts& s, const RagdollPose& pose, float a,
                                        float rigidityMultiplier) {
  auto* j = s.joint;
  const LimbPose* lp = TargetIn(pose, this, s.person);
  if (!j || !lp) return;
  float target = j->referenceAngle() + a * (s.person ? s.person->AngleOffset : 1.0f);
  float e = DeltaAngle(JointAngle(j), target);
  InfluenceMotor(j, (lp->PoseRigidityModifier + 1) * pose.Rigidity * e * rigidityMultiplier, 0.5f);
}

void LimbBehaviour::MoveIntoPose(const RagdollPose& pose, float speedModifier, float rigidityMultiplier) {
  MoveIntoPose(Resolve(), pose, speedModifier, rigidityMultiplier);
}

void LimbBehaviour::MoveIntoPose(const Parts& s, const RagdollPose& pose, float speedModifier,
                                 float rigidityMultiplier) {
  const LimbPose* lp = TargetIn(pose, this, s.person);
  if (!lp) return;
  float a = lp->EvaluateAngle(pose.AnimationSpeedMultiplier * speedModifier,
                              static_cast<float>(s.clock->time), randomOffset);
  MoveIntoPoseTowards(s, pose, a, rigidityMultiplier);
}

void LimbBehaviour::MoveIntoPoseAt(const RagdollPose& pose, float timeOverride, float rigidityMultiplier) {
  MoveIntoPoseAt(Resolve(), pose, timeOverride, rigidityMultiplier);
}

// Takes the moment in the animation from the caller instead of the clock, without this limb's
// random offset. Stumbling needs this, since it moves through its pose at its own pace.
void LimbBehaviour::MoveIntoPoseAt(const Parts& s, const RagdollPose& pose, float timeOverride,
                                   float rigidityMultiplier) {
  const LimbPose* lp = pose.Find(this);
  if (!lp) return;
  MoveIntoPoseTowards(s, pose, lp->EvaluateAngleAt(timeOverride), rigidityMultiplier);
}

bool LimbBehaviour::ApplyPoseOverrides() { return ApplyPoseOverrides(Resolve()); }

// Returns true only when the stumbling pose has driven the motor, and Step then leaves the active
// pose out. The balance jerk alone returns false, so the active pose is blended on top of it.
bool LimbBehaviour::ApplyPoseOverrides(const Parts& s) {
  // In the step the answer taken at its start is used again; elsewhere it is worked out now.
  if (!(inStep_ ? stepCapable_ : IsCapable(s))) return false;
  PersonBehaviour* p = s.person;
  if (!p || !p->IsTouchingFloor || !p->ActivePose || !p->ActivePose->ShouldStumble) return false;
  float b = std::fabs(p->BalanceOffset);
  // The further off balance, the more strength may go in: an offset of 0.2 allows at most 0.4, and
  // with no offset nothing moves.
  float m = Clamp(StepStrength(s), 0, 2 * b);
  auto* j = s.joint;
  engine::Rigidbody2D* rb = s.body;
  if (DoBalanceJerk && j && rb) {
    float u = DeltaAngle(rb->rotation(), 0);
    // Aims the joint at the body's own lean: with the body rotated by 20 degrees, u is -20 and the
    // joint is driven towards 20.
    float e = DeltaAngle(JointAngle(j), -u);
    InfluenceMotor(j, BalanceMuscleMovement * e, 0.5f * m);
  }
  if (!TargetIn(*p->ActivePose, this, p)) return false;
  // Stumbling fits a middle range: up to 0.3 the jerk above is enough, and from 1 on no step is
  // tried. At an offset of 0.5 the rigidity is 1.3 * 0.354, about 0.46 of m.
  if (p->ShockLevel < 0.5f && b > 0.3f && b < 1 && DoStumble) {
    // The sign of the offset sets the direction, so the stumble plays forwards or backwards; an
    // offset of 0.5 moves it back by 0.05 a call.
    stumbleTime += Clamp(-0.1f * p->BalanceOffset, -1.7f, 1.7f);
    if (const RagdollPose* stumbling = p->LinkedPose(PoseState::Stumbling)) {
      MoveIntoPoseAt(s, *stumbling, stumbleTime, 1.3f * std::pow(b, 1.5f) * m);
      return true;
    }
  }
  return false;
}

// ---- Dismemberment -------------------------------------------------------------------------

void LimbBehaviour::OnJointBroken(engine::Joint2D& joint) {
  // Breaks of other joints are ignored; only the limb's own hinge means that it has come off.
  if (&joint != static_cast<engine::Joint2D*>(Joint.Get())) return;
  IsDismembered = true;
  if (PersonBehaviour* p = Person.Get()) PlayRandomClip(p->DismembermentClips);
  SynchroniseDismemberment();
}

// Brings the joint and the links between limbs in line with IsDismembered. It does nothing for a
// whole limb, so OnEnable can call it without asking first.
void LimbBehaviour::SynchroniseDismemberment() {
  if (!IsDismembered) return;
  // The joint may already be on its way out after a break, so it is not destroyed twice. HasJoint
  // is cleared at once, because the other methods go by it.
  if (auto* j = Joint.Get(); j && !j->IsBeingDestroyed()) scene().Destroy(j);
  HasJoint = false;
  auto* c = CirculationBehaviour.Get();
  // The limb this one was fed from is taken as the neighbour it came off. The link is removed on
  // both sides, and both versions go up so that whoever compares them notices the change.
  auto* source = c ? c->Source.Get() : nullptr;
  LimbBehaviour* sourceLimb = source ? source->Limb.Get() : nullptr;
  if (!sourceLimb) return;
  std::erase_if(ConnectedLimbs, [&](const auto& h) { return h.Get() == sourceLimb; });
  std::erase_if(sourceLimb->ConnectedLimbs, [&](const auto& h) { return h.Get() == this; });
  ++connectedLimbsVersion;
  ++sourceLimb->connectedLimbsVersion;
}

// ---- Contacts ------------------------------------------------------------------------------

void LimbBehaviour::OnContactBegin(const engine::Collision& c) {
  // Set by any contact, whatever was touched, and before the points are looked at.
  IsOnFloor = true;
  if (c.contactCount <= 0) return;
  float impulse = 0;
  for (int i = 0; i < c.contactCount && i < engine::Collision::kMaxPoints; ++i)
    impulse = std::max(impulse, c.contacts[i].normalImpulse);
  Vec2 point = c.contacts[0].point;
  // An android feels a hundredth of a blow, so 40 becomes 0.4 and is ignored while 60 becomes 0.6
  // and counts as a bruise.
  if (IsAndroid) impulse *= 0.01f;
  if (impulse < 0.5f) return;
  ++BruiseCount;
  ActOnImpact(impulse, point);
  // Asked after ActOnImpact, so Health already includes this blow. A hard hit of 3 or more stains
  // what was touched; from 1 upwards a limb at a fifth of its health or less does so too.
  if (impulse >= 1 && !IsAndroid && BloodAmount() >= 0.2f &&
      (impulse >= 3 || Health <= 0.2f * InitialHealth) && c.otherCollider)
    SendBloodDecal(c.otherCollider->gameObject(), point);
}

// Crushes a limb that is pressed hard enough by a lasting contact. This can run in each step, so
// the preferences are kept and read again only when they have gone stale.
void LimbBehaviour::OnContactStay(const engine::Collision& c) {
  if (IsAndroid || c.contactCount <= 0) return;
  if (crushSettings_.Stale()) {
    engine::Preferences& prefs = engine::Preferences::Main();
    crushing_ = prefs.GetString("crushing", "on") == "on";
    crushForce_ = prefs.GetFloat("crushForce", 1);
  }
  if (!crushing_) return;
  const float force = crushForce_;
  float i = 0;
  for (int k = 0; k < c.contactCount && k < engine::Collision::kMaxPoints; ++k)
    i = std::max(i, c.contacts[k].normalImpulse);
  // The iteration factor below is never under 0.2, so a light touch needs no world to judge.
  const float threshold = std::max(BreakingThreshold, 10.0f);
  if (i * force < threshold * 0.2f) return;
  auto* world = scene().FindSystem<engine::PhysicsWorld>();
  float p = world ? static_cast<float>(std::max(world->positionIterations, 0)) : 16.0f;
  // Fewer solver iterations lower the bar. With a threshold of 10 it is 10 at 16 iterations, 6 at
  // 8 and 2 at 0; without a world 16 is assumed.
  if (i * force >= threshold * (p / 16 + (1 - p / 16) * 0.2f)) {
    if (c.otherCollider) SendBloodDecal(c.otherCollider->gameObject(), transform().position().xy());
    Crush();
  }
}

void LimbBehaviour::OnContactEnd(const engine::Collision&) { IsOnFloor = false; }

// ---- Messages ------------------------------------------------------------------------------

engine::Sequence LimbBehaviour::CrushSequence() {
  // The waits move the crushing out of OnShot, which still has the shot's damage to deal out, and
  // into a physics step.
  co_await engine::EndOfFrame();
  co_await engine::NextPhysicsStep();
  Crush();
}

void LimbBehaviour::OnShot(Shot shot) {
  float damage = shot.damage;
  if (IsAndroid) {
    // An android shrugs off shots under 50 and takes a hundredth of the rest, so 200 counts as 2.
    // It gathers no heat and is therefore not crushed by rapid fire.
    if (damage < 50) return;
    damage *= 0.01f;
  } else {
    shotHeat += 1;
  }
  auto& rng = scene().random();
  PersonBehaviour* p = Person.Get();
  if (p && IsConnectedToMainBody()) {
    if (!IsAndroid && !IsZombie) p->ShockLevel += damage * rng.Value() * 0.008f;
    // Full numbness makes IsCapable fail until it has faded below 0.5. The muscles need not go
    // limp, because the adrenaline added next offsets it in StrengthOf, where a - numbness + 1 is
    // what counts.
    if (!IsZombie) Numbness = 1;
    p->AdrenalineLevel += 1;
    if (!IsZombie && rng.Value() > 0.8f) p->Consciousness -= 0.0025f * (damage + damage * Vitality);
    if (!IsAndroid) p->gameObject().SendMessage(msg::Shot, shot);
    if (HasBrain && !IsAndroid) {
      // A hit to the brain is fatal by itself; the loss at the end then takes Health below zero,
      // which also stops the pump.
      Health = 0;
      if (rng.Value() > 0.5f) p->Consciousness = 0;
    }
  }
  if (engine::Preferences::Main().GetString("crushing", "on") == "on" && shotHeat > 5 && rng.Value() > 0.5f)
    StartSequence(CrushSequence());
  LoseHealth(damage * ShotDamageMultiplier);
}

// Sprays blood out of the wound: short rays leave around the shot's normal, and whatever they meet
// within 3 units is stained. With a normal of length 1 a ray strays by up to about 24 degrees. An
// android or a drained limb leaves no spray.
void LimbBehaviour::OnExitShot(Shot shot) {
  if (IsAndroid || BloodAmount() < 0.05f) return;
  auto* world = scene().FindSystem<engine::PhysicsWorld>();
  if (!world) return;
  auto& rng = scene().random();
  for (int round = 0; round < rng.Range(1, 4); ++round) {
    Vec2 dir = shot.normal + rng.InsideUnitCircle() * 0.4f;
    engine::RaycastHit2D hit = world->Raycast(shot.point, dir.Normalized(), 3);
    if (hit && hit.collider) SendBloodDecal(hit.collider->gameObject(), hit.point);
  }
}

void LimbBehaviour::OnStabbed(Stabbing stab) {
  if (!stab.stabber || !stab.stabber->StabCausesWound) return;
  if (BloodAmount() > 0.2f) SendBloodDecal(stab.stabber->gameObject(), stab.point);
  // Takes half of what is left, so 100 becomes 50 and a second stab leaves 25; stabs alone do not
  // empty a limb without a brain.
  LoseHealth(Health / 2);
  // Has to come before the brain's case below, because Wince ignores a limb with less than 0.1
  // health.
  Wince(165);
  auto& rng = scene().random();
  PersonBehaviour* p = Person.Get();
  if (!IsZombie) {
    if (p) p->ShockLevel += rng.Range(0.0f, 1.0f);
    Numbness = 1;
  }
  if (p) p->AdrenalineLevel += 1;
  if (HasBrain) {
    Health = 0;
    if (p && rng.Value() > 0.5f) p->Consciousness = 0;
  }
}

void LimbBehaviour::Slice() {
  PersonBehaviour* p = Person.Get();
  if (p) p->AdrenalineLevel += 1;
  auto* j = Joint.Get();
  if (!j || !HasJoint) return;
  RegenerationSpeed = 0;
  Health = 0;
  // Comes while BreakingThreshold still has its old value, so the bone breaks only if 15 exceeds
  // it and the chance allows. Health is already 0, so the blow takes it below zero and stops the
  // pump.
  ActOnImpact(15, transform().TransformPoint(j->anchor()));
  BreakingThreshold = 0;  // the joint's break force follows next frame, and the limb comes off
  // An android dies as a whole when one limb is cut. Its pumps are stopped by hand, since
  // assigning Health does not go through LoseHealth.
  if (IsAndroid && p)
    for (auto& h : p->Limbs)
      if (LimbBehaviour* l = h.Get()) {
        l->StopPump();
        l->RegenerationSpeed = 0;
        l->Health = 0;
      }
}

// An android only takes up the charge. Anyone else is numbed as well, and faints if the limb has
// circulation.
void LimbBehaviour::OnStunImpact(Shot) {
  auto* phys = PhysicalBehaviour.Get();
  if (IsAndroid) {
    if (phys) phys->SetCharge(phys->Charge() + 10);
    return;
  }
  if (phys) phys->SetCharge(phys->Charge() + 1);
  Numbness = 1;
  if (PersonBehaviour* p = Person.Get(); p && HasCirculation()) p->Consciousness = 0;
}

void LimbBehaviour::OnWaterImpact(float magnitude) {
  // Only a hard landing counts: a magnitude of 20 becomes an impulse of 0.6, which costs about 1
  // health.
  if (magnitude > 10) ActOnImpact(0.03f * magnitude, transform().position().xy());
}

// ---- Helpers -------------------------------------------------------------------------------

void LimbBehaviour::SendBloodDecal(engine::GameObject& target, Vec2 point) {
  target.SendMessage(msg::Decal, DecalInstruction(MyBloodDecalType(), point, 1));
}

void LimbBehaviour::PlayRandomClip(const std::vector<std::string>& clips) {
  auto* phys = PhysicalBehaviour.Get();
  // The sound is played through the physical component, so a limb without one stays silent.
  if (!phys || clips.empty()) return;
  if (const std::string* clip = scene().random().Pick(clips)) phys->PlayClipOnce(*clip);
}

}  // namespace game
