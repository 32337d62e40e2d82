#pragma once
// A picture from the renderer (an opaque texture handle and its size) or a plain colour.
#include "platform/ui/UiElement.h"

namespace engine {

class UiImage : public UiElement {
 public:
  UiImage() { raycastTarget = false; }
  UiTexture texture;
  Color colour = Color::White();  // tint, or the fill without a texture
  bool preserveAspect = true;
  float cornerRadius = 0;

  // Where the picture lands inside the rect (letterboxed when keeping its aspect).
  UiRect ImageRect() const;
  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;
};

}  // namespace engine
