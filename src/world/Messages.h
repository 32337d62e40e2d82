#pragma once
// The records that travel with object messages, and the message names. Records are plain
// values: each receiver gets its own copy.
#include <memory>
#include <unordered_set>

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

// Message names, interned once.
namespace msg {
inline const engine::MessageId Shot{"Shot"};
inline const engine::MessageId ExitShot{"ExitShot"};
inline const engine::MessageId Stabbed{"Stabbed"};
inline const engine::MessageId Lodged{"Lodged"};
inline const engine::MessageId Decal{"Decal"};
inline const engine::MessageId Deform{"Deform"};
inline const engine::MessageId Break{"Break"};
inline const engine::MessageId Slice{"Slice"};
inline const engine::MessageId Disintegrate{"Disintegrate"};
inline const engine::MessageId Damage{"Damage"};
inline const engine::MessageId OnFragmentHit{"OnFragmentHit"};
inline const engine::MessageId Shocked{"Shocked"};
inline const engine::MessageId Lasered{"Lasered"};
inline const engine::MessageId StunImpact{"StunImpact"};
inline const engine::MessageId WaterImpact{"WaterImpact"};
inline const engine::MessageId Suspended{"Suspended"};
inline const engine::MessageId Repair{"Repair"};
inline const engine::MessageId Raygunned{"Raygunned"};
inline const engine::MessageId FuelTankRupture{"FuelTankRupture"};
inline const engine::MessageId Use{"Use"};
inline const engine::MessageId UseContinuous{"UseContinuous"};
inline const engine::MessageId UseStop{"UseStop"};
inline const engine::MessageId IsolatedActivation{"IsolatedActivation"};
inline const engine::MessageId IsolatedContinuousActivation{"IsolatedContinuousActivation"};
inline const engine::MessageId OnUserDelete{"OnUserDelete"};
inline const engine::MessageId OnBeforeSerialise{"OnBeforeSerialise"};
inline const engine::MessageId OnAfterDeserialise{"OnAfterDeserialise"};
}  // namespace msg

}  // namespace game
