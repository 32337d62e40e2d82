#pragma once
// The ordered sorting layers: renderers draw layer by layer, then by order within a layer.
#include <cstdint>
#include <iosfwd>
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
  // Moves on whenever the list changes, so positions found before can be found again.
  static uint32_t Generation() { return generation_; }

 private:
  static inline uint32_t generation_ = 0;
};

// A renderer's sorting layer: set by name and kept with its position in the list, so drawing
// sorts by an integer and never compares names (looked up again only if the list changes).
class SortingLayer {
 public:
  SortingLayer(std::string_view name = "Default") { *this = name; }  // NOLINT: set like a string
  SortingLayer& operator=(std::string_view name) {
    name_ = name;
    Resolve();
    return *this;
  }
  const std::string& name() const { return name_; }
  operator const std::string&() const { return name_; }  // NOLINT: read like a string
  int index() const {
    if (generation_ != SortingLayers::Generation()) Resolve();
    return index_;
  }
  friend bool operator==(const SortingLayer& a, std::string_view b) { return a.name_ == b; }

 private:
  void Resolve() const;
  std::string name_;
  mutable int index_ = 0;
  mutable uint32_t generation_ = 0;
};
std::ostream& operator<<(std::ostream& os, const SortingLayer& layer);

}  // namespace engine
