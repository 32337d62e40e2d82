/*
 * Keeps one table of 32 layer names for the whole program, filled with the starting names on first
 * use, and turns names into indices or bit masks by searching it from the lowest index up.
 */
#include "platform/Layers.h"

#include <initializer_list>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& names() {
  static std::array<std::string, Layers::kCount> n = [] {
    std::array<std::string, Layers::kCount> a{};
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& n = names();
  for (int i = 0; i < kCount; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) names()[layer] = std::move(name);
}

// Layer l sets bit l, so with the starting names "Default" and "UI" give 1 | 32 = 33; an unknown
// name adds no bit.
uint32_t Layers::Mask(std::initializer_list<std::string_view> list) {
  uint32_t mask = 0;
  for (auto n : list)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace engine
