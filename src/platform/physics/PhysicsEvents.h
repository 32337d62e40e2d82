#pragma once
// What a physics step reports. After each step the world fills arrays of contact and trigger
// events (begin, stay, end) and joint breaks; the components whose class asked for an event
// kind get it for their own colliders, and systems read the arrays. Nothing is built for a
// pair that nobody listens to, and a pair whose bodies both sleep has no stay.
//
// A component class asks in its Describe, one line per kind:
//   c.On<engine::ContactBegin>(&MyBehaviour::OnContactBegin);  // void (const Collision&)
//   c.On<engine::TriggerBegin>(&MyBehaviour::OnTriggerBegin);  // void (Collider2D& other)
//   c.On<engine::JointBroken>(&MyBehaviour::OnJointBroken);    // void (Joint2D&), its own object's
#include <cstdint>

#include "platform/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class Joint2D;

// The event kinds a class can take. Each has its bit in ComponentClass::eventMask().
struct ContactBegin {
  using Arg = const Collision;
  static constexpr int kIndex = 0;
};
struct ContactStay {
  using Arg = const Collision;
  static constexpr int kIndex = 1;
};
struct ContactEnd {
  using Arg = const Collision;
  static constexpr int kIndex = 2;
};
struct TriggerBegin {
  using Arg = Collider2D;
  static constexpr int kIndex = 3;
};
struct TriggerStay {
  using Arg = Collider2D;
  static constexpr int kIndex = 4;
};
struct TriggerEnd {
  using Arg = Collider2D;
  static constexpr int kIndex = 5;
};
struct JointBroken {
  using Arg = Joint2D;
  static constexpr int kIndex = 6;
};

enum class ContactPhase : uint8_t { Begin, Stay, End };

// The bits of the contact and trigger kinds, for a phase.
constexpr uint32_t ContactEventBit(ContactPhase phase, bool trigger) {
  return 1u << ((trigger ? TriggerBegin::kIndex : ContactBegin::kIndex) + static_cast<int>(phase));
}
constexpr int kContactEventKinds = 6;  // begin, stay and end, of contacts and of triggers
constexpr uint32_t kAllContactEvents = (1u << kContactEventKinds) - 1;

// One pair's event, seen from collider a (b's view is the mirror image). A side that was
// destroyed before the event was handed out reads as null. The view's pointers are valid only
// while both handles still resolve.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Begin;
  bool trigger = false;
  Handle<Collider2D> a, b;
  Collision view;
};

// A joint that broke in the step. Its component is gone once the step's events are handed out;
// the object it was on is kept.
struct JointBreakEvent {
  Handle<GameObject> object;
  Vec2 reactionForce;
  float reactionTorque = 0;
};

}  // namespace engine
