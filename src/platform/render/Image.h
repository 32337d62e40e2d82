#pragma once
// An RGBA picture in memory, rows from the top. PNG in and out for thumbnails and screenshots.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top.
  Color Pixel(int x, int y) const;
  const uint8_t* PixelBytes(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

  std::vector<uint8_t> EncodePng() const;
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  static bool LoadPng(const std::filesystem::path& file, Image& out, std::string* error = nullptr);
  static bool DecodePng(const uint8_t* bytes, size_t size, Image& out, std::string* error = nullptr);
};

}  // namespace engine
