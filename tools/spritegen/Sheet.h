#pragma once
// A contact sheet: every sprite scaled into a labelled cell on a checkerboard, to look at
// the whole set at once.
#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

struct SheetEntry {
  std::string label;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Straight-alpha RGBA8 of the sheet; width and height are set.
std::vector<uint8_t> ComposeSheet(const std::vector<SheetEntry>& entries, int& width, int& height);

}  // namespace spritegen
