#pragma once
// The identity of an object in snapshots: a 16-byte unique id, so references between captured
// objects survive a save and a load.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ComponentClass.h"

namespace game {

struct UniqueId {
  std::array<uint8_t, 16> bytes{};
  bool operator==(const UniqueId&) const = default;
  bool IsEmpty() const { return *this == UniqueId{}; }
  // Lower-case hex in the 8-4-4-4-12 grouping.
  std::string ToString() const;
  static bool Parse(const std::string& text, UniqueId& out);
  // Random (version 4) from the system's entropy source.
  static UniqueId New();
};

class SerialisableIdentity : public engine::Component {
  SANDBOX_COMPONENT(SerialisableIdentity)
 public:
  UniqueId UniqueIdentity;

  void Regenerate() { UniqueIdentity = UniqueId::New(); }
  void OnCreate() override;
};

}  // namespace game

template <>
struct engine::MemberTraits<game::UniqueId> {
  static const char* Name() { return "unique id"; }
  static Value Write(const game::UniqueId& id) { return Value(id.ToString()); }
  static bool Read(const Value& v, game::UniqueId& out, std::string& error);
};
