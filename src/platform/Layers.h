#pragma once
// The 32 named object layers. Names come from content; the physics layer keeps the collision
// matrix between them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
