/*
 * Holds the process-wide list of layer names, where a name's position is its drawing index. Each
 * SortingLayer caches its index along with the list's generation.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <ostream>
#include <set>

#include "platform/Log.h"

namespace engine {
namespace {
std::vector<std::string>& names() {
  static std::vector<std::string> n{"Background", "Default", "Foreground", "Top"};
  return n;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return names(); }

void SortingLayers::SetNames(std::vector<std::string> list) {
  // Default has to be in the list, or the fallback in IndexOf() would call itself forever. Added
  // in front, it moves the other indices up by one.
  if (std::find(list.begin(), list.end(), "Default") == list.end()) list.insert(list.begin(), "Default");
  names() = std::move(list);
  ++generation_;
}

void SortingLayer::Resolve() const {
  index_ = SortingLayers::IndexOf(name_);
  generation_ = SortingLayers::Generation();
}

std::ostream& operator<<(std::ostream& os, const SortingLayer& layer) { return os << layer.name(); }

int SortingLayers::IndexOf(std::string_view name) {
  auto& n = names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  static std::set<std::string, std::less<>> warned;
  // Warns once per unknown name, not at each lookup.
  if (!warned.contains(name)) {
    warned.emplace(name);
    Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; drawn as \"Default\"");
  }
  return IndexOf("Default");
}

}  // namespace engine
