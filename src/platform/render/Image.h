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

  // What a decoded picture may be: larger ones are refused from their header, before any memory
  // is taken for them (a few bytes can claim gigabytes of pixels).
  static constexpr int kMaxSide = 4096;
  static constexpr int64_t kMaxPixels = 4096 * 2048;

  std::vector<uint8_t> EncodePng() const;
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  static bool LoadPng(const std::filesystem::path& file, Image& out, std::string* error = nullptr);
  // PNG only, whatever else the image library knows: other formats are refused by their first bytes.
  static bool DecodePng(const uint8_t* bytes, size_t size, Image& out, std::string* error = nullptr);
};

}  // namespace engine
