#pragma once
// Poses: per-limb joint targets, fixed or animated, that the limbs' motors follow. A pose names
// its limbs by object name; the person resolves the names to its limbs when first enabled.
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "platform/Curve.h"
#include "platform/MemberTraits.h"
#include "platform/Object.h"

namespace game {

class LimbBehaviour;

enum class PoseState : int32_t {
  Rest = 0,
  Protective = 1,
  Flailing = 2,
  Stumbling = 3,
  Swimming = 4,
  WrithingInPain = 5,
  Walking = 6,
  Sitting = 7,
};
constexpr int kPoseStateCount = 8;
const char* PoseStateName(PoseState s);

struct LimbPose {
  std::string Name;  // the limb object's name
  bool Animated = false;
  float PoseRigidityModifier = 0;
  float Angle = 0;
  float StartAngle = 0;
  float EndAngle = 0;
  float AnimationDuration = 1;
  float RandomInfluence = 0;
  float RandomSpeed = 1;
  float TimeOffset = 0;
  engine::Curve AnimationCurve = DefaultCurve();

  static engine::Curve DefaultCurve();
  // Target angle in degrees at the game clock `time` (seconds); noise is seeded by the limb.
  float EvaluateAngle(float speedMultiplier, float time, float randomOffset) const;
  float EvaluateAngleAt(float timeOverride) const;
};

struct RagdollPose {
  std::string Name;
  float Rigidity = 5;
  bool ShouldStandUpright = false;
  float DragInfluence = 1;
  float UprightForceMultiplier = 1;
  bool ShouldStumble = false;
  PoseState State = PoseState::Rest;
  float AnimationSpeedMultiplier = 1;

  // The per-limb targets never change once read, so every person made from one template
  // shares one table (read tables with the same content are the same table).
  const std::vector<LimbPose>& Angles() const { return *angles_; }
  void SetAngles(std::vector<LimbPose> angles);
  void SetAngles(std::shared_ptr<const std::vector<LimbPose>> angles);
  // The same table for the same content, for as long as any pose holds it.
  static std::shared_ptr<const std::vector<LimbPose>> Shared(std::vector<LimbPose> angles, const std::string& key);

  // Resolves each entry's limb by name among `limbs`. Entries naming no limb are skipped; a
  // second entry for one limb is a template error (logged, first kept).
  void ConstructDictionary(const std::vector<LimbBehaviour*>& limbs);
  const LimbPose* Find(const LimbBehaviour* limb) const {
    for (size_t i = 0; i < limbs_.size(); ++i)
      if (limbs_[i] == limb && limb) return &(*angles_)[i];
    return nullptr;
  }

  RagdollPose();
  RagdollPose(const RagdollPose& o) { *this = o; }
  RagdollPose& operator=(const RagdollPose& o);  // shares the table; the limbs are resolved again

 private:
  std::shared_ptr<const std::vector<LimbPose>> angles_;
  std::vector<const LimbBehaviour*> limbs_;  // beside the table: which limb each entry moves (not stored)
};

}  // namespace game

template <>
struct engine::MemberTraits<game::LimbPose> {
  static const char* Name() { return "limb pose"; }
  static Value Write(const game::LimbPose& p);
  static bool Read(const Value& v, game::LimbPose& out, std::string& error);
};

template <>
struct engine::MemberTraits<game::RagdollPose> {
  static const char* Name() { return "pose"; }
  static Value Write(const game::RagdollPose& p);
  static bool Read(const Value& v, game::RagdollPose& out, std::string& error);
};
