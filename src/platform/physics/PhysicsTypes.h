#pragma once
// Plain value types of the physics layer: body and force modes, surface materials, contact
// reports, ray-cast hits, joint motors and limits. No Box2D here, so game code can include it
// freely.
#include <cstdint>
#include <limits>

#include "platform/Math.h"
#include "platform/MemberTraits.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

enum class RigidbodyType2D : uint8_t { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A break limit: infinite unless set. Files hold the infinite one as "Infinity" (JSON has no
// infinity and would turn it into null); null reads as infinite too.
struct BreakLimit {
  float value = kInfinity;
};

template <>
struct MemberTraits<BreakLimit> {
  static const char* Name() { return "limit"; }
  static Value Write(const BreakLimit& l) {
    return l.value == kInfinity ? Value("Infinity") : Value(static_cast<double>(l.value));
  }
  static bool Read(const Value& v, BreakLimit& out, std::string& error) {
    if (v.IsNull() || (v.IsString() && v.AsString() == "Infinity")) {
      out.value = kInfinity;
      return true;
    }
    double d;
    if (!ReadNumber(v, d, error)) {
      error = "expected a number or \"Infinity\"";
      return false;
    }
    out.value = ToFloat<float>(d);
    return true;
  }
};

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
  bool operator==(const PhysicsMaterial2D&) const = default;
};

template <>
struct MemberTraits<PhysicsMaterial2D> {
  static const char* Name() { return "physics material"; }
  static Value Write(const PhysicsMaterial2D& m) {
    Value v = Value::MakeObject();
    v.Set("friction", m.friction);
    v.Set("bounciness", m.bounciness);
    return v;
  }
  static bool Read(const Value& v, PhysicsMaterial2D& out, std::string& error) {
    if (!v.IsObject()) {
      error = std::string("expected an object with friction and bounciness, got ") + v.KindName();
      return false;
    }
    PhysicsMaterial2D m = out;
    for (const auto& [key, val] : v.AsObject()) {
      double d;
      if (key != "friction" && key != "bounciness") {
        error = "unknown key \"" + key + "\"";
        return false;
      }
      if (!ReadNumber(val, d, error)) {
        error = key + ": " + error;
        return false;
      }
      (key == "friction" ? m.friction : m.bounciness) = ToFloat<float>(d);
    }
    out = m;
    return true;
  }
};

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // points from the other collider towards this one
  float normalImpulse = 0;
  float separation = 0;
};

// One side's view of a contact. The pointers are valid only during the call that receives it.
struct Collision {
  static constexpr int kMaxPoints = 8;
  Collider2D* collider = nullptr;  // this side
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // this side's body, null when static
  Rigidbody2D* otherRigidbody = nullptr;
  Vec2 relativeVelocity;  // this side's velocity minus the other's at the contact, before the step solved it
                          // on begin
  int contactCount = 0;
  ContactPoint2D contacts[kMaxPoints];
};

struct RaycastHit2D {
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  explicit operator bool() const { return collider != nullptr; }
};

// A joint motor, as hinges, sliders and wheels keep it: the speed is in the joint's own units
// (degrees per second for the turning ones), the push the most torque or force it may use.
struct JointMotor {
  bool use = false;
  float speed = 0;
  float maxPush = 10000;
};

// The range a hinge (degrees) or a slider (units along its line) may move in, either way round.
struct JointLimits {
  bool use = false;
  float lower = 0, upper = 0;
};

}  // namespace engine
