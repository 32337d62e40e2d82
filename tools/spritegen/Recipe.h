#pragma once
// A sprite recipe: canvas size, where it goes, and layers of shapes painted in order.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "spritegen/Canvas.h"

namespace spritegen {

// Named colours, read once from palette.json, so every sprite draws from one set.
class Palette {
 public:
  bool Load(const std::filesystem::path& file, std::string& error);
  // "#rrggbb", "#rrggbbaa", a palette name, or a name with "*k" (darker/brighter by factor k)
  // or "+k" (mixed towards white by k).
  bool Parse(const std::string& text, Colour& out, std::string& error) const;

 private:
  std::map<std::string, Colour> colours_;
};

struct Recipe {
  std::string folder, name;
  int width = 64, height = 64;
  double pixelsPerUnit = 64;
  double pivotX = 0.5, pivotY = 0.5;
  nlohmann::json source;

  bool HasDefaultMeta() const { return pixelsPerUnit == 64 && pivotX == 0.5 && pivotY == 0.5; }
  // The side file's text, for sprites whose scale or pivot are not the defaults.
  std::string MetaText() const;
  // Resource path relative to content/Sprites, without extension ("Props/Brick").
  std::string Path() const { return folder + "/" + name; }
};

bool LoadRecipe(const std::filesystem::path& file, Recipe& out, std::string& error);

// Paints the recipe at 4x and box-filters down. Straight-alpha RGBA8, width x height.
bool Render(const Recipe& recipe, const Palette& palette, std::vector<uint8_t>& rgba, std::string& error);

}  // namespace spritegen
