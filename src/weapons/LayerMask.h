#pragma once
// A set of object layers, written in templates as a list of layer names (or a plain bit mask).
#include <cstdint>
#include <string>

#include "platform/Layers.h"
#include "platform/MemberTraits.h"

namespace game {

struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
  // What ordinary ray casts hit: everything but "Ignore Raycast".
  static LayerMask DefaultRaycastLayers();
  static LayerMask Named(std::string_view name);
};

}  // namespace game

template <>
struct engine::MemberTraits<game::LayerMask> {
  static const char* Name() { return "layer mask"; }
  static Value Write(const game::LayerMask& m);
  static bool Read(const Value& v, game::LayerMask& out, std::string& error);
};
