#pragma once
// A floating-point RGBA picture with premultiplied alpha, and its PNG form.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace spritegen {

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) : width_(width), height_(height), px_(size_t(width) * height * 4, 0.f) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  float* At(int x, int y) { return &px_[(size_t(y) * width_ + x) * 4]; }
  const float* At(int x, int y) const { return &px_[(size_t(y) * width_ + x) * 4]; }

  // Source-over with a straight (not premultiplied) colour and a coverage alpha.
  void Blend(int x, int y, const Colour& c, float alpha);
  // Takes alpha away, for holes punched through everything below.
  void Erase(int x, int y, float alpha);

  // Box-filters factor x factor blocks into one pixel: the anti-aliasing of supersampling.
  Canvas Downsample(int factor) const;
  // Straight-alpha 8-bit RGBA, rounded.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<float> px_;
};

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
// Loads a PNG as 8-bit RGBA; false when the file is missing or unreadable.
bool ReadPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace spritegen
