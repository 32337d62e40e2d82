/*
 * Lays out a label's text, as rich or plain runs, and paints it run by run. Layout serves drawing
 * and PreferredHeight serves the parent's layout; both must choose size, wrapping and runs alike,
 * or the height asked for would not fit the text drawn.
 */
#include "platform/ui/UiText.h"

#include "platform/ui/UiCanvas.h"

namespace engine {

TextLayout UiText::Layout(const UiFont& font, const UiTheme& theme) const {
  TextLayoutOptions o;
  o.size = fontSize > 0 ? fontSize : theme.fontSize;
  o.wrap = wrap;
  o.align = align;
  o.valign = valign;
  std::vector<TextRun> runs = richText ? ParseRichText(text) : std::vector<TextRun>{TextRun{text}};
  return LayoutText(runs, font, o, rect().size());
}

float UiText::PreferredHeight(const UiFont& font, float width) const {
  if (!autoHeight) return size.y;
  TextLayoutOptions o;
  const UiCanvas* c = canvas();
  o.size = fontSize > 0 ? fontSize : (c ? c->theme : UiTheme::Default()).fontSize;
  o.wrap = wrap;
  std::vector<TextRun> runs = richText ? ParseRichText(text) : std::vector<TextRun>{TextRun{text}};
  return LayoutText(runs, font, o, {width, 0}).height;
}

// The origin is already in surface pixels, while run positions and sizes are scaled here: at scale
// 1.5 a run at x 10, size 20, is drawn 15 right of the origin at size 30. A run's own colour wins
// over the given one.
void PaintTextLayout(UiPainter& p, const TextLayout& layout, Vec2 origin, float s, Color colour) {
  for (const PlacedRun& r : layout.runs) {
    TextStyle st = r.style;
    st.size *= s;
    p.Text(origin + r.position * s, r.text, st, r.color.value_or(colour));
  }
}

void UiText::Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float s) const {
  if (text.empty()) return;
  PaintTextLayout(p, Layout(font, theme), rect().min() * s, s, colour.value_or(theme.text));
}

}  // namespace engine
