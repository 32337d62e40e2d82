#pragma once
// A background: the theme's dark translucent panel unless told otherwise.
#include <optional>

#include "platform/ui/UiElement.h"

namespace engine {

class UiPanel : public UiElement {
 public:
  std::optional<Color> colour;        // theme panel colour when empty
  std::optional<float> cornerRadius;  // theme radius when empty
  bool border = true;

  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;
};

// Grows a rect about its centre to at least min x min: a fingertip's target.
UiRect GrowToMinimum(const UiRect& r, float min);

}  // namespace engine
