#pragma once
// The ordered sorting layers: renderers draw layer by layer, then by order within a layer.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // "Background", "Default", "Foreground", "Top" unless content says otherwise.
  static const std::vector<std::string>& Names();
  static void SetNames(std::vector<std::string> names);
  // Position in the list; unknown names draw as "Default" (and are logged once).
  static int IndexOf(std::string_view name);
};

}  // namespace engine
