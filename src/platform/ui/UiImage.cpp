/*
 * Draws a texture, tinted and fitted into the element's rect, or fills that rect with the colour
 * when no texture is valid.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace engine {

UiRect UiImage::ImageRect() const {
  UiRect r = rect();
  if (!preserveAspect || !texture.valid() || texture.width <= 0 || texture.height <= 0 || r.w <= 0 ||
      r.h <= 0)
    return r;
  // A 200x100 texture in a 100x100 rect: aspect 2, w = 100, h = 50, moved down 25.
  float aspect = static_cast<float>(texture.width) / static_cast<float>(texture.height);
  float w = std::min(r.w, r.h * aspect), h = w / aspect;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void UiImage::Paint(UiPainter& p, const UiTheme&, const UiFont&, float s) const {
  if (texture.valid())
    p.Image(texture, ImageRect().Scaled(s), colour, cornerRadius * s);
  else
    p.FillRect(rect().Scaled(s), colour, cornerRadius * s);
}

}  // namespace engine
