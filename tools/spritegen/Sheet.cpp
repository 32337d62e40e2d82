/*
 * Lays sprites out on one opaque picture for viewing. ComposeSheet picks a grid from the number of
 * entries, then draws each cell back to front: checkerboard, scaled sprite, label. Everything
 * after the background fill goes through Put, which clips and blends.
 */
#include "spritegen/Sheet.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cmath>

namespace spritegen {
namespace {

constexpr int kLabel = 14;

void Put(std::vector<uint8_t>& img, int w, int h, int x, int y, const float c[4]) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  uint8_t* p = &img[(size_t(y) * w + x) * 4];
  for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::lround(c[i] * 255 * c[3] + p[i] * (1 - c[3])));
  p[3] = 255;
}

void Text(std::vector<uint8_t>& img, int w, int h, int x, int y, const std::string& text) {
  static char buffer[60000];
  // A copy is needed because stb_easy_font_print takes a non-const char pointer; the cut limits
  // the label's length.
  std::string s = text.substr(0, 18);
  const int quads = stb_easy_font_print(0, 0, s.data(), nullptr, buffer, sizeof buffer);
  const float white[4] = {0.95f, 0.95f, 0.95f, 1};
  for (int q = 0; q < quads; ++q) {
    // A quad is four 16-byte vertices, so 64 bytes. Floats 0 and 1 are its first corner, 8 and 9
    // the opposite one.
    const float* v = reinterpret_cast<const float*>(buffer + q * 64);
    // Each vertex is x, y, z, colour (16 bytes); the quad is axis aligned.
    const int x0 = int(v[0]), y0 = int(v[1]), x1 = int(v[8]), y1 = int(v[9]);
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) Put(img, w, h, x + xx, y + yy, white);
  }
}

}  // namespace

std::vector<uint8_t> ComposeSheet(const std::vector<SheetEntry>& entries, int& width, int& height) {
  // A handful of sprites get big cells, for a close look; the whole set gets small ones.
  const bool close = entries.size() <= 8;
  const int kImage = close ? 256 : 96, kCell = kImage + 16, kColumns = close ? 4 : 12;
  const float maxScale = close ? 8.f : 2.f;
  // Rounds up, so 13 entries in 12 columns need two rows; an empty list still gets one.
  const int rows = std::max(1, int((entries.size() + kColumns - 1) / kColumns));
  width = kCell * kColumns;
  height = (kCell + kLabel) * rows;
  std::vector<uint8_t> img(size_t(width) * height * 4, 0);
  for (size_t i = 0; i < img.size(); i += 4) img[i] = 30, img[i + 1] = 32, img[i + 2] = 38, img[i + 3] = 255;
  for (size_t n = 0; n < entries.size(); ++n) {
    const auto& e = entries[n];
    const int cx = int(n % size_t(kColumns)) * kCell, cy = int(n / size_t(kColumns)) * (kCell + kLabel);
    // Checkerboard behind the sprite so transparency shows.
    for (int y = 0; y < kImage; ++y)
      for (int x = 0; x < kImage; ++x) {
        const float g = ((x / 8 + y / 8) % 2) ? 0.42f : 0.55f;
        const float c[4] = {g, g, g, 1};
        Put(img, width, height, cx + 8 + x, cy + 4 + y, c);
      }
    // Nearest-neighbour fit; small sprites are shown up to 2x so detail stays visible.
    const float scale = std::min({float(kImage) / float(e.width), float(kImage) / float(e.height), maxScale});
    const int dw = std::max(1, int(float(e.width) * scale)), dh = std::max(1, int(float(e.height) * scale));
    const int ox = cx + 8 + (kImage - dw) / 2, oy = cy + 4 + (kImage - dh) / 2;
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // The limit keeps float rounding from stepping past the last source pixel.
        const int sx = std::min(e.width - 1, int(float(x) / scale)),
                  sy = std::min(e.height - 1, int(float(y) / scale));
        // Each entry's rgba must hold width x height x 4 bytes.
        const uint8_t* s = &e.rgba[(size_t(sy) * e.width + sx) * 4];
        const float c[4] = {s[0] / 255.f, s[1] / 255.f, s[2] / 255.f, s[3] / 255.f};
        Put(img, width, height, ox + x, oy + y, c);
      }
    Text(img, width, height, cx + 4, cy + kImage + 6, e.label);
  }
  return img;
}

}  // namespace spritegen
