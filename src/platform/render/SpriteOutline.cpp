/*
 * Makes the picture of a sprite's outline and keeps it for reuse. BakeOutline works on alpha
 * alone: a pixel becomes strong where a neighbour up to 4.5 texels away is more transparent, or
 * where the picture's border is near. OutlineOf wraps the result in a sprite of the same geometry,
 * using one table for sprites and another for textures, so sprites cut from one texture share one
 * baked picture.
 */
#include "platform/render/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

constexpr float kWash = 0.07f;  // the faint fill over the whole object

float Smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

Image BakeOutline(const Image& src) {
  Image out;
  out.width = src.width;
  out.height = src.height;
  if (src.empty()) return out;
  const int w = src.width, h = src.height;
  std::vector<float> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = src.PixelBytes(x, y)[3] / 255.0f;
  auto at = [&](int x, int y) {
    // Reads past the border repeat the edge pixel, so the border does not count as transparent
    // here; the loop below adds its rim separately.
    return alpha[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
  };
  // The alpha 1.5, 3 and 4.5 texels away, as a linear filter reads it between texels.
  auto away = [&](int x, int y, int dx, int dy, int step) {
    // Step 1 averages the texels 1 and 2 away, step 2 reads the one 3 away, and step 3 averages
    // those 4 and 5 away.
    int whole = step * 3 / 2;
    if (step % 2 == 0) return at(x + dx * whole, y + dy * whole);
    return 0.5f * (at(x + dx * whole, y + dy * whole) + at(x + dx * (whole + 1), y + dy * (whole + 1)));
  };
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = at(x, y);
      float outside = 0;
      if (a > 0) {
        for (int step = 1; step <= 3; ++step) {
          float inside = std::min(std::min(away(x, y, 1, 0, step), away(x, y, -1, 0, step)),
                                  std::min(away(x, y, 0, 1, step), away(x, y, 0, -1, step)));
          outside = std::max(outside, 1 - inside);
        }
        float border = std::min(std::min(x + 0.5f, w - x - 0.5f), std::min(y + 0.5f, h - y - 0.5f));
        // The outermost pixel centre is 0.5 from the border and gets the full 1; the fifth, at
        // 4.5, gets 0.
        outside = std::max(outside, 1 - Smoothstep(3.0f, 4.5f, border));
      }
      // Scaling by the pixel's own alpha keeps the rim inside the shape and soft where the edge is
      // soft. An opaque pixel far from any edge gets 0.07, stored as 18.
      float strength = std::max(a * outside, a * kWash);
      out.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<uint8_t>(std::lround(strength * 255));
    }
  return out;
}

std::shared_ptr<Sprite> OutlineOf(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return nullptr;
  struct Entry {
    std::weak_ptr<Sprite> source;
    std::shared_ptr<Sprite> outline;
  };
  struct Baked {
    std::weak_ptr<Texture> source;
    std::shared_ptr<Texture> outline;
  };
  static std::map<const Sprite*, Entry> sprites;
  static std::map<const Texture*, Baked> textures;
  // Entries whose source is gone make room (and free their pictures) as new ones come.
  std::erase_if(sprites, [](auto& e) { return e.second.source.expired(); });
  // Both clean-ups must come before the lookups: the keys are bare addresses, and a new sprite or
  // texture may be given the address of one that has gone.
  std::erase_if(textures, [](auto& e) { return e.second.source.expired(); });
  if (auto it = sprites.find(sprite.get()); it != sprites.end()) return it->second.outline;
  std::shared_ptr<Texture> picture;
  if (const std::shared_ptr<Texture>& t = sprite->texture()) {
    Baked& baked = textures[t.get()];
    if (!baked.outline) {
      baked.source = t;
      baked.outline = std::make_shared<Texture>(BakeOutline(t->image()), t->smooth(), t->name() + " (outline)");
    }
    picture = baked.outline;
  }
  auto outline = std::make_shared<Sprite>(picture, sprite->rect(), sprite->pivot(), sprite->pixelsPerUnit(),
                                          sprite->name() + " (outline)");
  sprites[sprite.get()] = {sprite, outline};
  return outline;
}

}  // namespace engine
