/*
 * Holds the pixel work between painting layers and storing a picture. Layers are blended or erased
 * on an oversized premultiplied canvas, which is then averaged down and finally converted to
 * straight 8-bit RGBA, the form the PNG functions exchange.
 */
#include "spritegen/Canvas.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace spritegen {

// At does no range check, so x and y must lie on the canvas. Half-covered white over a clear pixel
// stores 0.5 in all four channels.
void Canvas::Blend(int x, int y, const Colour& c, float alpha) {
  float* p = At(x, y);
  const float a = std::clamp(alpha * c.a, 0.f, 1.f);
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::Erase(int x, int y, float alpha) {
  float* p = At(x, y);
  const float keep = 1 - std::clamp(alpha, 0.f, 1.f);
  for (int i = 0; i < 4; ++i) p[i] *= keep;
}

Canvas Canvas::Downsample(int factor) const {
  // Integer division drops a partial block at the right or bottom edge, so sizes should be
  // multiples of factor.
  Canvas out(width_ / factor, height_ / factor);
  const float inv = 1.f / float(factor * factor);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < factor; ++sy)
        for (int sx = 0; sx < factor; ++sx) {
          const float* p = At(x * factor + sx, y * factor + sy);
          // Premultiplied sums let clear samples add no colour, which prevents dark fringes.
          for (int i = 0; i < 4; ++i) sum[i] += p[i];
        }
      float* o = out.At(x, y);
      for (int i = 0; i < 4; ++i) o[i] = sum[i] * inv;
    }
  return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> out(size_t(width_) * height_ * 4);
  auto to8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (size_t i = 0; i < size_t(width_) * height_; ++i) {
    const float* p = &px_[i * 4];
    const float a = p[3];
    if (a <= 1e-6f) {
      // Fully clear pixels keep no colour, so the file compresses and filters cleanly.
      out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
      continue;
    }
    // Dividing by alpha undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5, stored as
    // 128.
    out[i * 4 + 0] = to8(p[0] / a);
    out[i * 4 + 1] = to8(p[1] / a);
    out[i * 4 + 2] = to8(p[2] / a);
    out[i * 4 + 3] = to8(a);
  }
  return out;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool ReadPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba) {
  int channels = 0;
  // Asking for 4 channels makes stb expand other layouts, so the size below holds whatever the
  // file stores.
  unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!data) return false;
  rgba.assign(data, data + size_t(width) * height * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace spritegen
