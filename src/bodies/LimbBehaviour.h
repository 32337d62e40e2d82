#pragma once
// One limb of a ragdoll person: its health, bone, numbness and joint. Turns injuries into health
// loss and into the person's pain, shock and unconsciousness, drives its joint motor (muscle,
// poses, standing upright, balance), breaks its bone under stress and comes off when its joint
// breaks. Every limb runs the same code; its kind is in its template values.
#include <cstdint>
#include <string>
#include <vector>

#include "bodies/BodyPart.h"
#include "bodies/CirculationBehaviour.h"
#include "bodies/RagdollPose.h"
#include "platform/ComponentClass.h"
#include "platform/Preferences.h"
#include "world/DecalInformation.h"

namespace engine {
class Collider2D;
struct Collision;
class HingeJoint2D;
class Joint2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CirculationBehaviour;
class GripBehaviour;
class LimbStatusBehaviour;
class PersonBehaviour;
class PhysicalBehaviour;
class SkinMaterialHandler;
struct Shot;
struct Stabbing;

class LimbBehaviour : public engine::Component {
  SANDBOX_COMPONENT(LimbBehaviour)
 public:
  static constexpr float DrownTimeInSeconds = 120;

  // What the frame, the step and the person's walk over its limbs read comes first. Health fits
  // in the base's last bytes, so that no handle straddles two cache lines.
  float Health = 100;
  engine::Handle<game::PhysicalBehaviour> PhysicalBehaviour;
  engine::Handle<game::CirculationBehaviour> CirculationBehaviour;
  engine::Handle<PersonBehaviour> Person;
  engine::Handle<engine::HingeJoint2D> Joint;
  engine::Handle<game::SkinMaterialHandler> SkinMaterialHandler;
  bool IsOnFloor = false;
  bool IsAndroid = false;
  bool IsZombie = false;
  bool HasJoint = false;
  bool Broken = false;
  bool Frozen = false;
  bool IsDismembered = false;
  bool IsActiveInCurrentPose = false;
  bool HasBrain = false;
  bool DoStumble = false;
  bool IsLethalToBreak = false;
  bool DoBalanceJerk = false;
  bool statusMayShow = true;           // false once the hidden marker has been refreshed: no need to look
  uint32_t connectedLimbsVersion = 0;  // bumped when ConnectedLimbs is cut, for those who cache it
  float InitialHealth = 100;
  float Numbness = 0;
  float Vitality = 1;
  float RegenerationSpeed = 0;
  float BreakingThreshold = 5;
  float BaseStrength = 5;
  float FakeUprightForce = 0;
  float BloodMuscleStrengthRatio = 1;
  float BalanceMuscleMovement = 1;
  float stumbleTime = 0;
  float jointStress = 0;
  float randomOffset = 0;
  float shotHeat = 0;
  // The break limits the frame last wrote to the joint, and which joint (see JointFragility).
  engine::Handle<engine::HingeJoint2D> fragilityJoint;
  float writtenBreakForce = 0;
  float writtenBreakTorque = 0;
  engine::Vec2 previousVelocity{};
  engine::Vec2 originalJointLimits{};
  // The active pose's target for this limb, kept by the person when it changes pose.
  const LimbPose* activeLimbPose = nullptr;
  // Beside what the step reads anyway: the blood node before it looks at its size each step.
  std::vector<engine::Handle<LimbBehaviour>> ConnectedLimbs;

  BodyPart RoughClassification = BodyPart::Torso;
  engine::Handle<engine::Collider2D> Collider;
  engine::Handle<game::GripBehaviour> GripBehaviour;
  engine::Handle<engine::GameObject> myStatus;
  engine::Handle<LimbStatusBehaviour> myStatusMarker;
  float ImpactPainMultiplier = 1;
  float ShotDamageMultiplier = 1;
  int32_t BloodDecalType = 0;
  engine::Color color{1, 1, 1, 1};
  uint16_t BruiseCount = 0;
  std::string LimbStatus;  // template of the status marker

  // Queries.
  bool IsConsideredAlive() const;
  bool IsCapable() const;
  float MotorStrength() const;  // reads only; play settles the vitals where it uses it (TakeMotorStrength)
  engine::Color Color() const { return color; }
  void SetColor(engine::Color c);
  const DecalInformation& MyBloodDecalType() const;
  // The blood state, read through the circulation; a limb without one counts as full of blood.
  float BloodFlow() const { return FlowOf(CirculationBehaviour.Get()); }
  float BloodAmount() const { return AmountOf(CirculationBehaviour.Get()); }
  static float FlowOf(const game::CirculationBehaviour* c) { return c ? c->BloodFlow : 1.0f; }
  static float AmountOf(const game::CirculationBehaviour* c) { return c ? c->BloodAmount : 1.0f; }
  bool IsConnectedToMainBody() const { return ConnectedThrough(CirculationBehaviour.Get()); }
  // The same, from a blood node already looked up.
  static bool ConnectedThrough(const game::CirculationBehaviour* c) { return FlowOf(c) > 0.5f; }
  bool HasCirculation() const { return BloodFlow() > 0.01f && BloodAmount() > 0.01f; }

  // Operations.
  void BreakBone();
  void HealBone();
  void Damage(float amount);
  void Crush();
  void Wince(float intensity);
  void ActOnImpact(float impulse, engine::Vec2 worldPoint);
  void SetMotorStrength(float strength);
  void SetMotorStrengthToMuscleStrength();
  void InfluenceMotorSpeed(float value, float influence);
  void SetupJoint();
  void FakeStandUpright();
  void MoveIntoPose(const RagdollPose& pose, float speedModifier, float rigidityMultiplier);
  void MoveIntoPoseAt(const RagdollPose& pose, float timeOverride, float rigidityMultiplier);
  bool ApplyPoseOverrides();
  void SynchroniseDismemberment();

  // Messages.
  void OnShot(Shot shot);
  void OnExitShot(Shot shot);
  void OnStabbed(Stabbing stab);
  void Slice();
  void OnStunImpact(Shot shot);
  void OnWaterImpact(float magnitude);

  // The objects a limb's step works with, looked up from the handles (or kept by the person,
  // which steps its limbs in one pass while no component has been freed).
  struct Parts {
    PersonBehaviour* person = nullptr;
    game::PhysicalBehaviour* phys = nullptr;
    game::CirculationBehaviour* circ = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::HingeJoint2D* joint = nullptr;  // only with HasJoint
    game::SkinMaterialHandler* skin = nullptr;
    const engine::Time* clock = nullptr;  // the scene's
    float flow() const { return FlowOf(circ); }
    float amount() const { return AmountOf(circ); }
  };
  Parts Resolve() const;
  bool IsCapable(const Parts& s) const;
  // One physics step and one frame with the parts already looked up; `showStatus` is whether
  // the limb status display shows this limb.
  void Step(const Parts& s);
  void Frame(const Parts& s, bool showStatus);
  // Whether this step's or frame's run already happened: while the person takes its limbs over
  // from their own hooks, or hands them back, one may come round twice.
  bool SteppedThisStep() const;
  bool FramedThisFrame() const;
  bool SteppedAt(double fixedTime) const { return steppedAt_ == fixedTime; }
  bool FramedAt(long frameCount) const { return framedAt_ == frameCount; }
  bool ShowsStatus() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDestroyed() override;
  // Physics events (taken in Describe).
  void OnContactBegin(const engine::Collision& c);
  void OnContactStay(const engine::Collision& c);
  void OnContactEnd(const engine::Collision& c);
  void OnJointBroken(engine::Joint2D& joint);

 private:
  void MakeStatusMarker();
  bool statusMade_ = false;  // the status marker, made when the display first shows this limb
  float MotorStrength(const Parts& s) const;
  bool Slack(const Parts& s) const;  // too faint for the muscles to pull
  // MotorStrength where play uses it: negative Health settles at 0 and Numbness within 0..1
  // first (not when the strength is zero for want of consciousness, nor for a zombie).
  float TakeMotorStrength(const Parts& s);
  float StrengthOf(const Parts& s, float settledHealth, float numbness) const;  // past the early outs
  void SetMotorStrength(const Parts& s, float strength);
  void InfluenceMotor(engine::HingeJoint2D* j, float value, float influence);
  float JointAngle(const engine::HingeJoint2D* j) const;  // the step's, once read
  void FakeStandUpright(const Parts& s);
  void MoveIntoPose(const Parts& s, const RagdollPose& pose, float speedModifier, float rigidityMultiplier);
  void MoveIntoPoseAt(const Parts& s, const RagdollPose& pose, float timeOverride, float rigidityMultiplier);
  bool ApplyPoseOverrides(const Parts& s);

  void BreakBoneInternal();
  void LoseHealth(float amount);  // with the heart stop: health below 0 stops the pump
  void StopPump();
  void JointStress(engine::HingeJoint2D* j);
  void JointFragility(const Parts& s);
  void Drowning(const Parts& s, float dt);
  void MoveIntoPoseTowards(const Parts& s, const RagdollPose& pose, float angle, float rigidityMultiplier);
  void SendBloodDecal(engine::GameObject& target, engine::Vec2 point);
  void PlayRandomClip(const std::vector<std::string>& clips);
  engine::Rigidbody2D* Body() const;
  engine::Rigidbody2D* BodyOf(const game::PhysicalBehaviour* phys) const;  // its own, or the object's
  engine::Sequence CrushSequence();
  float MotorRigidityFactor() const;
  float StepStrength(const Parts& s);

  bool firstEnabled_ = false;
  bool inStep_ = false;
  double steppedAt_ = -1;  // the physics clock at the last step
  long framedAt_ = -1;     // the frame count at the last frame
  bool stepStrengthKnown_ = false;
  bool stepAngleKnown_ = false;
  bool motorWritten_ = false;  // in this step, so the bodies are awake
  bool stepCapable_ = false;   // IsCapable, as the step found it
  float stepStrength_ = 0;
  float stepAngle_ = 0;
  const engine::HingeJoint2D* stepJoint_ = nullptr;  // whose angle that is
  uint32_t disintegrationSub_ = 0;
  uint32_t parentDisintegrationSub_ = 0;
  engine::Handle<game::PhysicalBehaviour> parentPhysical_;
  // The crushing settings, read again only when the preferences change: every resting contact
  // asks for them every step.
  engine::PreferenceCache crushSettings_;
  bool crushing_ = true;
  float crushForce_ = 1;
};

}  // namespace game
