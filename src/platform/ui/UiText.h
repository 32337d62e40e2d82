#pragma once
// A label with rich text, alignment and word wrapping. Labels do not catch pointers.
#include <optional>
#include <string>

#include "platform/ui/RichText.h"
#include "platform/ui/UiElement.h"

namespace engine {

class UiText : public UiElement {
 public:
  UiText() { raycastTarget = false; }
  explicit UiText(std::string t) : UiText() { text = std::move(t); }
  std::string text;
  float fontSize = 0;  // 0: the theme's size
  std::optional<Color> colour;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = true;
  bool richText = true;
  bool autoHeight = false;  // in a column, ask for the height the wrapped text needs

  TextLayout Layout(const UiFont& font, const UiTheme& theme) const;
  float PreferredHeight(const UiFont& font, float width) const override;
  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;
};

// Draws a laid-out text at a surface position.
void PaintTextLayout(UiPainter& p, const TextLayout& layout, Vec2 origin, float scale, Color colour);

}  // namespace engine
