/*
 * Converts sets of layers between bit masks and the layer names used in templates. Write prefers
 * names and Read accepts either form, so a saved mask can be loaded again.
 */
#include "weapons/LayerMask.h"

#include "platform/Value.h"

namespace game {

LayerMask LayerMask::DefaultRaycastLayers() {
  int ignore = engine::Layers::NameToLayer("Ignore Raycast");
  uint32_t all = 0xffffffffu;
  // If the ignored layer were number 2, the mask would become 0xfffffffb.
  if (ignore >= 0) all &= ~(1u << ignore);
  return LayerMask(all);
}

LayerMask LayerMask::Named(std::string_view name) {
  int layer = engine::Layers::NameToLayer(name);
  // An unknown name gives an empty mask, not an error.
  return LayerMask(layer < 0 ? 0u : 1u << layer);
}

}  // namespace game

using engine::Value;

Value engine::MemberTraits<game::LayerMask>::Write(const game::LayerMask& m) {
  Value::Array names;
  for (int i = 0; i < 32; ++i)
    if (m.Contains(i)) {
      const std::string& n = engine::Layers::LayerToName(i);
      // One unnamed layer turns the whole mask into a number, discarding names gathered so far.
      if (n.empty()) return Value(static_cast<double>(m.value));  // an unnamed layer: keep the bits
      names.emplace_back(n);
    }
  return Value(std::move(names));
}

bool engine::MemberTraits<game::LayerMask>::Read(const Value& v, game::LayerMask& out, std::string& error) {
  if (v.IsArray()) {
    // Built apart from out, which stays unchanged if a later name fails.
    uint32_t mask = 0;
    for (const Value& item : v.AsArray()) {
      if (!item.IsString()) {
        error = "expected layer names";
        return false;
      }
      int layer = engine::Layers::NameToLayer(item.AsString());
      if (layer < 0) {
        error = "unknown layer \"" + item.AsString() + "\"";
        return false;
      }
      mask |= 1u << layer;
    }
    out.value = mask;
    return true;
  }
  double d;
  if (!ReadNumber(v, d, error) || d < 0 || d > 4294967295.0) {
    error = "expected a list of layer names or a mask";
    return false;
  }
  out.value = static_cast<uint32_t>(d);
  return true;
}
