#pragma once
// The lists of an object that stabs or is stabbed: made on the first stab (or when a file
// brings stabs), so the many objects that never meet a blade carry none of it.
#include <string>
#include <vector>

#include "physics/Penetration.h"
#include "physics/SharpAxis.h"
#include "platform/MemberTraits.h"
#include "world/SerialisableIdentity.h"

// Arrays of bools: std::vector<bool> hands out proxies, not bool&, so it reads on its own.
template <>
struct engine::MemberTraits<std::vector<bool>> {
  static const char* Name() { return "array of bool"; }
  static Value Write(const std::vector<bool>& v) {
    Value::Array a;
    for (bool b : v) a.emplace_back(b);
    return Value(std::move(a));
  }
  static bool Read(const Value& v, std::vector<bool>& out, std::string& error) {
    if (!v.IsArray()) {
      error = std::string("expected array, got ") + v.KindName();
      return false;
    }
    std::vector<bool> result;
    for (size_t i = 0; i < v.Size(); ++i) {
      bool b = false;
      if (!MemberTraits<bool>::Read(v.AsArray()[i], b, error)) {
        error = "[" + std::to_string(i) + "]: " + error;
        return false;
      }
      result.push_back(b);
    }
    out = std::move(result);
    return true;
  }
};

namespace engine {
class Collider2D;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

struct StabState {
  std::vector<Penetration> penetrations;        // this object's stabs
  std::vector<Penetration> victimPenetrations;  // the stabs into this object
  std::vector<engine::Handle<PhysicalBehaviour>> beingStabbedBy;
  std::vector<engine::Handle<engine::Collider2D>> ignoredColliders;
  // The stabs as snapshots store them, filled just before one is taken.
  std::vector<UniqueId> serialisable_victims;
  std::vector<float> serialisable_durations;
  std::vector<SharpAxis> serialisable_axes;
  std::vector<engine::Vec2> serialisable_anchors;
  std::vector<bool> serialisable_active;
};

}  // namespace game
