/*
 * Computes the joint angles that poses ask for, matches pose entries to a person's limbs by name,
 * and converts poses to and from stored values. Reading goes from the pose object down to its limb
 * entries, and poses whose Angles text is the same end up holding one table. That table is
 * constant and shared, while the matched limbs sit beside it in each pose, index for index.
 * Replacing the table or copying the pose clears those matches, so ConstructDictionary has to run
 * again before Find returns a target.
 */
#include "bodies/RagdollPose.h"

#include <algorithm>
#include <unordered_map>

#include "bodies/LimbBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Perlin.h"

namespace game {

const char* PoseStateName(PoseState s) {
  switch (s) {
    case PoseState::Rest:
      return "Rest";
    case PoseState::Protective:
      return "Protective";
    case PoseState::Flailing:
      return "Flailing";
    case PoseState::Stumbling:
      return "Stumbling";
    case PoseState::Swimming:
      return "Swimming";
    case PoseState::WrithingInPain:
      return "WrithingInPain";
    case PoseState::Walking:
      return "Walking";
    case PoseState::Sitting:
      return "Sitting";
  }
  // Reached by a number outside the enumeration, such as an unchecked integer cast to PoseState.
  return "Unknown";
}

// The ping-pong wrap mirrors the ease outside 0 to 1, so curve time 1.25 reads as 0.75 and a limb
// swings back instead of jumping to its start.
engine::Curve LimbPose::DefaultCurve() {
  engine::Curve c = engine::Curve::EaseInOut(0, 0, 1, 1);
  c.preWrap = engine::CurveWrap::PingPong;
  c.postWrap = engine::CurveWrap::PingPong;
  return c;
}

// An animated target turns the clock into a position on the curve. With no offset or noise, time
// 3, multiplier 2 and duration 4 give 1.5, which the default curve mirrors to 0.5, halfway between
// StartAngle and EndAngle.
float LimbPose::EvaluateAngle(float speedMultiplier, float time, float randomOffset) const {
  if (!Animated) return Angle;
  float u = TimeOffset + time * speedMultiplier / AnimationDuration;
  // Pulls the curve position towards the noise: an influence of 0.25 covers a quarter of the gap,
  // and 1 or more replaces the regular cycle altogether.
  if (RandomInfluence > 0.01f) {
    float n = engine::Perlin::Noise(randomOffset, time * speedMultiplier);
    u += (n - u) * engine::mathf::Clamp01(RandomInfluence);
  }
  // A curve may overshoot 0 to 1; the clamp keeps the target between the two angles.
  return StartAngle + (EndAngle - StartAngle) * engine::mathf::Clamp01(AnimationCurve.Evaluate(u));
}

// Works from the caller's time without speed multiplier or noise, so the same time gives the same
// angle on each call.
float LimbPose::EvaluateAngleAt(float timeOverride) const {
  if (!Animated) return Angle;
  float c = AnimationCurve.Evaluate(TimeOffset + timeOverride / AnimationDuration);
  return StartAngle + (EndAngle - StartAngle) * engine::mathf::Clamp01(c);
}

namespace {
// One empty table stands in for "no targets", which keeps angles_ from being null and lets
// Angles() dereference it unchecked.
const std::shared_ptr<const std::vector<LimbPose>>& NoAngles() {
  static const auto none = std::make_shared<const std::vector<LimbPose>>();
  return none;
}
}  // namespace

RagdollPose::RagdollPose() : angles_(NoAngles()) {}

// The copy constructor runs through here too, so a new field must be added to this list or copies
// lose it. Declaring the copies also suppresses implicit moves, so std::move on a pose ends up
// here as well.
RagdollPose& RagdollPose::operator=(const RagdollPose& o) {
  // Without this exit, assigning a pose to itself would clear its matched limbs.
  if (this == &o) return *this;
  Name = o.Name;
  Rigidity = o.Rigidity;
  ShouldStandUpright = o.ShouldStandUpright;
  DragInfluence = o.DragInfluence;
  UprightForceMultiplier = o.UprightForceMultiplier;
  ShouldStumble = o.ShouldStumble;
  State = o.State;
  AnimationSpeedMultiplier = o.AnimationSpeedMultiplier;
  angles_ = o.angles_;
  limbs_.clear();  // o's limbs are o's person's
  return *this;
}

void RagdollPose::SetAngles(std::vector<LimbPose> angles) {
  SetAngles(std::make_shared<const std::vector<LimbPose>>(std::move(angles)));
}

// A null table becomes the empty one. The matches go because their indices belong to the old
// table.
void RagdollPose::SetAngles(std::shared_ptr<const std::vector<LimbPose>> angles) {
  angles_ = angles ? std::move(angles) : NoAngles();
  limbs_.clear();
}

// The key alone decides whether a table is reused, and on a hit the angles passed in are dropped,
// so the key must be made from the same content. Weak references let a table die with its last
// holder.
std::shared_ptr<const std::vector<LimbPose>> RagdollPose::Shared(std::vector<LimbPose> angles,
                                                                 const std::string& key) {
  // Keyed by the table's text as read; an entry outlives its table only until the next miss.
  static std::unordered_map<std::string, std::weak_ptr<const std::vector<LimbPose>>> tables;
  auto it = tables.find(key);
  if (it != tables.end())
    if (auto shared = it->second.lock()) return shared;
  std::erase_if(tables, [](const auto& e) { return e.second.expired(); });
  auto made = std::make_shared<const std::vector<LimbPose>>(std::move(angles));
  tables[key] = made;
  return made;
}

// Starts from nothing, so it can be repeated when the limbs change. With entries A, B and C and no
// limb called B, limbs_ becomes A's limb, null, C's limb.
void RagdollPose::ConstructDictionary(const std::vector<LimbBehaviour*>& limbs) {
  const std::vector<LimbPose>& angles = *angles_;
  limbs_.assign(angles.size(), nullptr);
  for (size_t i = 0; i < angles.size(); ++i) {
    const LimbPose& lp = angles[i];
    LimbBehaviour* limb = nullptr;
    for (LimbBehaviour* l : limbs)
      if (l && l->gameObject().name == lp.Name) {
        limb = l;
        break;
      }
    if (!limb) {
      engine::Log::Warning("Pose \"" + Name + "\" names a limb \"" + lp.Name + "\" the person does not have");
      continue;
    }
    // Later slots are still null here, so a match can come only from an earlier entry; that one
    // stays and this slot remains null.
    if (Find(limb)) {
      engine::Log::Error("Pose \"" + Name + "\" has two targets for limb \"" + lp.Name + "\"");
      continue;
    }
    limbs_[i] = limb;
  }
}

}  // namespace game

namespace engine {

using game::LimbPose;
using game::RagdollPose;

namespace {

// A missing key is a success that leaves the caller's default in place; a failed read gets the key
// put before its message.
template <class T>
bool ReadField(const Value& v, const char* key, T& out, std::string& error) {
  const Value* f = v.Find(key);
  if (!f) return true;
  if (!MemberTraits<T>::Read(*f, out, error)) {
    error = std::string(key) + ": " + error;
    return false;
  }
  return true;
}

// ReadField passes over missing keys in silence, so a misspelt key would go unnoticed without this
// check. A newly read key must join the caller's list, or values that use it are rejected.
bool CheckKeys(const Value& v, std::initializer_list<const char*> known, std::string& error) {
  for (const auto& entry : v.AsObject()) {
    const std::string& key = entry.first;  // a named reference: clang 14 cannot capture a binding
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
      error = "unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

Value MemberTraits<LimbPose>::Write(const LimbPose& p) {
  Value v = Value::MakeObject();
  v.Set("Name", p.Name);
  v.Set("Animated", p.Animated);
  v.Set("PoseRigidityModifier", p.PoseRigidityModifier);
  v.Set("Angle", p.Angle);
  v.Set("StartAngle", p.StartAngle);
  v.Set("EndAngle", p.EndAngle);
  v.Set("AnimationDuration", p.AnimationDuration);
  v.Set("RandomInfluence", p.RandomInfluence);
  v.Set("RandomSpeed", p.RandomSpeed);
  v.Set("TimeOffset", p.TimeOffset);
  v.Set("AnimationCurve", MemberTraits<Curve>::Write(p.AnimationCurve));
  return v;
}

bool MemberTraits<LimbPose>::Read(const Value& v, LimbPose& out, std::string& error) {
  if (!v.IsObject()) {
    error = std::string("expected a limb pose object, got ") + v.KindName();
    return false;
  }
  if (!CheckKeys(v,
                 {"Name", "Animated", "PoseRigidityModifier", "Angle", "StartAngle", "EndAngle",
                  "AnimationDuration", "RandomInfluence", "RandomSpeed", "TimeOffset", "AnimationCurve"},
                 error))
    return false;
  // Filled locally and handed over at the end, so a failed read leaves the caller's entry as it
  // was.
  LimbPose p;
  if (!ReadField(v, "Name", p.Name, error) || !ReadField(v, "Animated", p.Animated, error) ||
      !ReadField(v, "PoseRigidityModifier", p.PoseRigidityModifier, error) ||
      !ReadField(v, "Angle", p.Angle, error))
    return false;
  // Must sit between the read of Angle and those of the ends: Angle 30 with EndAngle 50 alone
  // gives a swing from 30 to 50.
  p.StartAngle = p.EndAngle = p.Angle;  // unanimated targets start and end where they hold
  if (!ReadField(v, "StartAngle", p.StartAngle, error) || !ReadField(v, "EndAngle", p.EndAngle, error) ||
      !ReadField(v, "AnimationDuration", p.AnimationDuration, error) ||
      !ReadField(v, "RandomInfluence", p.RandomInfluence, error) ||
      !ReadField(v, "RandomSpeed", p.RandomSpeed, error) ||
      !ReadField(v, "TimeOffset", p.TimeOffset, error) ||
      !ReadField(v, "AnimationCurve", p.AnimationCurve, error))
    return false;
  // The negated test also turns away NaN; both evaluations divide by this value.
  if (!(p.AnimationDuration > 0)) {
    error = "AnimationDuration must be above 0";
    return false;
  }
  out = std::move(p);
  return true;
}

Value MemberTraits<RagdollPose>::Write(const RagdollPose& p) {
  Value v = Value::MakeObject();
  v.Set("Name", p.Name);
  v.Set("Rigidity", p.Rigidity);
  v.Set("ShouldStandUpright", p.ShouldStandUpright);
  v.Set("DragInfluence", p.DragInfluence);
  v.Set("UprightForceMultiplier", p.UprightForceMultiplier);
  v.Set("ShouldStumble", p.ShouldStumble);
  // Stored as a number, so renumbering PoseState would change what stored poses mean.
  v.Set("State", static_cast<int>(p.State));
  v.Set("AnimationSpeedMultiplier", p.AnimationSpeedMultiplier);
  v.Set("Angles", MemberTraits<std::vector<LimbPose>>::Write(p.Angles()));
  return v;
}

bool MemberTraits<RagdollPose>::Read(const Value& v, RagdollPose& out, std::string& error) {
  if (!v.IsObject()) {
    error = std::string("expected a pose object, got ") + v.KindName();
    return false;
  }
  if (!CheckKeys(v,
                 {"Name", "Rigidity", "ShouldStandUpright", "DragInfluence", "UprightForceMultiplier",
                  "ShouldStumble", "State", "AnimationSpeedMultiplier", "Angles"},
                 error))
    return false;
  RagdollPose p;
  if (!ReadField(v, "Name", p.Name, error) || !ReadField(v, "Rigidity", p.Rigidity, error) ||
      !ReadField(v, "ShouldStandUpright", p.ShouldStandUpright, error) ||
      !ReadField(v, "DragInfluence", p.DragInfluence, error) ||
      !ReadField(v, "UprightForceMultiplier", p.UprightForceMultiplier, error) ||
      !ReadField(v, "ShouldStumble", p.ShouldStumble, error) || !ReadField(v, "State", p.State, error) ||
      !ReadField(v, "AnimationSpeedMultiplier", p.AnimationSpeedMultiplier, error))
    return false;
  if (const Value* angles = v.Find("Angles")) {
    std::vector<LimbPose> read;
    if (!MemberTraits<std::vector<LimbPose>>::Read(*angles, read, error)) {
      error = "Angles: " + error;
      return false;
    }
    // The key is the JSON of the Angles value itself. A pose without that key keeps the empty
    // table.
    p.SetAngles(RagdollPose::Shared(std::move(read), angles->ToJson()));
  }
  // Guards arrays indexed by state, such as the person's LinkedPoses: 7 passes, 8 is refused.
  int s = static_cast<int>(p.State);
  if (s < 0 || s >= game::kPoseStateCount) {
    error = "State " + std::to_string(s) + " is not a pose state";
    return false;
  }
  // Follows the range check, so the fallback is a real state's name: State 6 without a name
  // becomes "Walking".
  if (p.Name.empty()) p.Name = game::PoseStateName(p.State);
  out = std::move(p);
  return true;
}

}  // namespace engine
