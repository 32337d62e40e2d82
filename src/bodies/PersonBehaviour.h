#pragma once
// The root of a ragdoll person: gathers its limbs, keeps the whole-body levels they read and
// write (consciousness, shock, pain, adrenaline, oxygen), decides whether the person is alive,
// chooses the active pose and counts deaths and air time.
#include <array>
#include <string>
#include <vector>

#include "bodies/AliveBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "bodies/RagdollPose.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class CirculationBehaviour;
class LimbBehaviour;
class PhysicalBehaviour;
class SkinMaterialHandler;

class PersonBehaviour : public AliveBehaviour {
  SANDBOX_COMPONENT(PersonBehaviour)
 public:
  std::vector<engine::Handle<LimbBehaviour>> Limbs;
  float Consciousness = 1;
  float ShockLevel = 0;
  float PainLevel = 0;
  float AdrenalineLevel = 0;
  float OxygenLevel = 1;
  std::string BloodExplosionPrefab;  // spawned when a limb bursts
  std::string BleedingParticlePrefab;
  std::vector<RagdollPose> Poses;
  RagdollPose* ActivePose = nullptr;  // points into Poses
  float AngleOffset = 1;
  int32_t OverridePoseIndex = -1;
  // The limb status display shows this person's markers even while it is off for everyone
  // (Inspect in a limb's menu).
  bool LimbStatusInspected = false;
  std::array<RagdollPose*, kPoseStateCount> LinkedPoses{};  // by state; null where none is linked
  std::vector<std::string> DismembermentClips;
  std::vector<std::string> BoneBreakClips;
  engine::Handle<LimbBehaviour> Head;
  bool RandomisedSize = true;
  bool CountDeathAsStat = true;
  bool dead = false;
  float totalAirtime = 0;
  float BalanceOffset = 0;
  float AverageSpeed = 0;
  float AverageWetness = 0;
  bool IsTouchingFloor = false;
  // Whether a leg (a limb that stumbles and holds itself upright) can still carry the person:
  // with every leg broken, numb or cut off, nothing can stand it up, and holding the body upright
  // against the floor only pushes it along. True for bodies without such legs.
  bool CanStand = true;

  bool IsAlive() const override;
  bool IsSetUp() const { return setUp_; }
  void AddPain(float intensity) { PainLevel += intensity; }
  void Wince(float intensity);
  void SetPose(RagdollPose* pose);
  RagdollPose* LinkedPose(PoseState s) const;
  // The pose the rules would pick now (after the frame's updates).
  RagdollPose* ChoosePose() const;

  void OnShot();

  // The person steps its limbs and their blood nodes itself, in limb order, in one pass a step
  // and one a frame: their own hooks sleep meanwhile. A row keeps what the limb's step works
  // with, looked up again whenever the scene has freed a component since.
  struct LimbRow {
    engine::Handle<LimbBehaviour> handle;
    LimbBehaviour* limb = nullptr;
    bool stepsCirc = false;                         // the limb's node is its own, and stepped with it
    engine::HingeJoint2D* joint = nullptr;          // used only while the limb still has its joint
    const engine::Rigidbody2D* physBody = nullptr;  // the physical object's own body, or null
    LimbBehaviour::Parts parts;                     // handed to the limb's step and frame as they are
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  void TakeLimbs();
  void ReleaseLimbs();  // their own hooks run them again
  bool RowsHold() const;
  LimbBehaviour* Refresh(LimbRow& row);  // the row again from its handle, or null

  bool setUp_ = false;
  bool firstEnabled_ = false;
  bool limbsTaken_ = false;
  uint64_t rowsFreedAt_ = 0;
  std::vector<LimbRow> rows_;
};

}  // namespace game
