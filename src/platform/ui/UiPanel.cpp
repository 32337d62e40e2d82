/*
 * Paints a panel's background and border, falling back to the theme for what is unset.
 */
#include "platform/ui/UiPanel.h"

#include <algorithm>

namespace engine {

// A 20x50 rect at x 100 with min 44 becomes 44x50 at x 88.
UiRect GrowToMinimum(const UiRect& r, float min) {
  float w = std::max(r.w, min), h = std::max(r.h, min);
  return {r.x - (w - r.w) * 0.5f, r.y - (h - r.h) * 0.5f, w, h};
}

void UiPanel::Paint(UiPainter& p, const UiTheme& theme, const UiFont&, float s) const {
  UiRect r = rect().Scaled(s);
  float radius = cornerRadius.value_or(theme.cornerRadius) * s;
  p.FillRect(r, colour.value_or(theme.panel), radius);
  if (border && theme.borderWidth > 0) p.StrokeRect(r, theme.panelBorder, radius, theme.borderWidth * s);
}

}  // namespace engine
