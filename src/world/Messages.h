#pragma once
// The records that travel with object messages, and the message names. Records are plain
// values: each receiver gets its own copy.
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Message.h"
#include "world/DecalInformation.h"

namespace game {

class PhysicalBehaviour;

// A bullet or bolt hitting an object. For "Shot" the normal is the negated travel direction,
// for "ExitShot" the travel direction; either way it points out of the object at point.
struct Shot {
  engine::Vec2 normal;
  engine::Vec2 point;
  float damage = 0;
  Shot() = default;
  Shot(engine::Vec2 n, engine::Vec2 p, float d) : normal(n), point(p), damage(d) {}
};

// A sharp object lodged in another.
struct Stabbing {
  PhysicalBehaviour* stabber = nullptr;
  PhysicalBehaviour* victim = nullptr;
  engine::Vec2 normal;
  engine::Vec2 point;
  Stabbing() = default;
  Stabbing(PhysicalBehaviour* s, PhysicalBehaviour* v, engine::Vec2 n, engine::Vec2 p)
      : stabber(s), victim(v), normal(n), point(p) {}
};

struct ImpactHit {
  engine::Vec2 point;
  float intensity = 0;
  ImpactHit() = default;
  ImpactHit(engine::Vec2 p, float i) : point(p), intensity(i) {}
};

struct Zap {
  engine::Vec3 position;
  Zap() = default;
  explicit Zap(engine::Vec3 p) : position(p) {}
};

class DecalInstruction {
 public:
  DecalInstruction() = default;
  DecalInstruction(DecalInformation type, engine::Vec2 globalPosition, float size)
      : type_(std::move(type)), globalPosition_(globalPosition), size_(Clamp(size)) {}

  const DecalInformation& type() const { return type_; }
  engine::Vec2 globalPosition() const { return globalPosition_; }
  float size() const { return size_; }
  void SetType(DecalInformation t) { type_ = std::move(t); }
  void SetGlobalPosition(engine::Vec2 p) { globalPosition_ = p; }
  void SetSize(float s) { size_ = s; }

 private:
  static float Clamp(float s) { return s < 0.05f ? 0.05f : s; }
  DecalInformation type_;
  engine::Vec2 globalPosition_;
  float size_ = 0.05f;
};

// An activation signal on its way through devices and wires. The path is shared between
// copies until a branch makes its own, so copying a record into every handler stays cheap.
class ActivationPropagation {
 public:
  static constexpr int MaximumPropagations = 256;
  using PathSet = std::unordered_set<uint64_t>;  // instance ids: never reused, unlike addresses

  ActivationPropagation() = default;  // the empty record: no path, Traversed 0
  explicit ActivationPropagation(const engine::GameObject* origin);
  explicit ActivationPropagation(bool direct);

  bool Contains(const engine::GameObject* object) const {
    return object && Path && Path->count(object->InstanceId()) > 0;
  }
  ActivationPropagation Branch(const engine::GameObject* object) const;

  std::shared_ptr<const PathSet> Path;  // absent for the empty record
  int Traversed = 0;
  bool Direct = false;
};

// The game's messages, each with the record its handlers take (none where the angle brackets
// are empty). Handlers and senders name these; scripts name them as text.
namespace msg {
inline const engine::Message<game::Shot> Shot{"Shot"};
inline const engine::Message<game::Shot> ExitShot{"ExitShot"};
inline const engine::Message<Stabbing> Stabbed{"Stabbed"};
inline const engine::Message<Stabbing> Lodged{"Lodged"};
inline const engine::Message<DecalInstruction> Decal{"Decal"};
inline const engine::Message<ImpactHit> Deform{"Deform"};
inline const engine::Message<engine::Vec2> Break{"Break"};
inline const engine::Message<> Slice{"Slice"};
inline const engine::Message<> Disintegrate{"Disintegrate"};
inline const engine::Message<float> Damage{"Damage"};
inline const engine::Message<float> OnFragmentHit{"OnFragmentHit"};
inline const engine::Message<Zap> Shocked{"Shocked"};
inline const engine::Message<> Lasered{"Lasered"};
inline const engine::Message<game::Shot> StunImpact{"StunImpact"};
inline const engine::Message<float> WaterImpact{"WaterImpact"};
inline const engine::Message<> Suspended{"Suspended"};
inline const engine::Message<> Repair{"Repair"};
inline const engine::Message<engine::Component*> Raygunned{"Raygunned"};
inline const engine::Message<> FuelTankRupture{"FuelTankRupture"};
inline const engine::Message<ActivationPropagation> Use{"Use"};
inline const engine::Message<ActivationPropagation> UseContinuous{"UseContinuous"};
inline const engine::Message<ActivationPropagation> UseStop{"UseStop"};
inline const engine::Message<ActivationPropagation> IsolatedActivation{"IsolatedActivation"};
inline const engine::Message<ActivationPropagation> IsolatedContinuousActivation{
    "IsolatedContinuousActivation"};
inline const engine::Message<> OnUserDelete{"OnUserDelete"};
inline const engine::Message<> OnBeforeSerialise{"OnBeforeSerialise"};
inline const engine::Message<std::vector<engine::GameObject*>> OnAfterDeserialise{"OnAfterDeserialise"};
}  // namespace msg

}  // namespace game
