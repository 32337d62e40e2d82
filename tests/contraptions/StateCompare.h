#pragma once
// Two captures compared member by member: every captured member of a state, flattened to one
// map, and a comparison of values that allows float rounding.
#include <cmath>
#include <map>
#include <string>

#include "contraptions/ObjectState.h"
#include "platform/Value.h"

namespace state_compare {

using engine::Value;

// Every captured member of a state by "part|Class#n|member", less the identities (new at every
// capture), and every placement, so two captures can be compared entry by entry.
inline std::map<std::string, Value> Flatten(const game::ObjectState& s) {
  std::map<std::string, Value> out;
  auto components = [&](const std::string& where, const std::vector<game::ComponentPrototype>& list) {
    std::map<std::string, int> seen;
    for (const auto& p : list) {
      const std::string key = where + "|" + p.Type->name() + "#" + std::to_string(seen[p.Type->name()]++);
      out[key + "|enabled"] = p.Enabled;
      for (const auto& [m, v] : p.storedFields)
        if (m->name != "UniqueIdentity") out[key + "|" + m->name] = v;
    }
  };
  auto placement = [&](const std::string& where, const game::TransformPrototype& t) {
    out[where + "|placement"] = Value(Value::Array{t.RelativePosition.x, t.RelativePosition.y, t.LocalScale.x,
                                                   t.LocalScale.y, t.RelativeRotation});
  };
  out["asset"] = s.SpawnableAssetName;
  placement("", s.Root);
  for (const auto& [path, t] : s.Children) placement(path, t);
  components("", s.RootComponentData);
  for (const auto& [path, list] : s.ChildComponentData) components(path, list);
  return out;
}

inline bool Near(const Value& a, const Value& b) {
  if (a.IsNumber() && b.IsNumber())
    return std::abs(a.AsDouble() - b.AsDouble()) <= 1e-3 * (1 + std::abs(a.AsDouble()));
  if (a.IsArray() && b.IsArray() && a.Size() == b.Size()) {
    for (size_t i = 0; i < a.Size(); ++i)
      if (!Near(a.AsArray()[i], b.AsArray()[i])) return false;
    return true;
  }
  return a == b;
}

}  // namespace state_compare
