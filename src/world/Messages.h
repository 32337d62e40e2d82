#pragma once
// The records that travel with object messages, and the message names. Records are plain
// values: each receiver gets its own copy.
#include <cstdint>
#include <memory>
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

// An activation signal on its way through devices and wires. The path is a chain of the root
// objects passed, newest first, whose older part is shared: a branch puts one link in front of the
// path it came by, so a hop costs one small allocation however long the chain has grown, and the
// record it branched from, its siblings and later hops all keep their own paths. Copying a record
// into every handler only shares the chain.
class ActivationPropagation {
 public:
  static constexpr int MaximumPropagations = 256;

  struct PathLink {
    uint64_t object = 0;  // instance id: never reused, unlike an address
    std::shared_ptr<const PathLink> previous;
    // Three bits per id for this link and all before it: an id with any bit clear is not on the
    // path, which settles nearly every look-up on a long path without walking it.
    static constexpr int FilterWords = 32;
    uint64_t filter[FilterWords] = {};
    ~PathLink();  // unlinks a long chain without deep recursion
  };

  ActivationPropagation() = default;  // the empty record: no path, Traversed 0
  explicit ActivationPropagation(const engine::GameObject* origin);
  explicit ActivationPropagation(bool direct);

  bool Contains(const engine::GameObject* object) const { return object && Contains(object->InstanceId()); }
  bool Contains(uint64_t instanceId) const;
  ActivationPropagation Branch(const engine::GameObject* object) const;
  bool HasPath() const { return hasPath_; }
  size_t PathLength() const;

  std::shared_ptr<const PathLink> Path;  // newest first; empty for an empty or absent path
  int Traversed = 0;
  bool Direct = false;

 private:
  bool hasPath_ = false;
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
