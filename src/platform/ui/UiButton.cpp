/*
 * Draws a push button and turns a completed click into its own event. The canvas routes pointer
 * input here and keeps the hover and press counts that choose the fill colour. Painting lays out
 * in canvas units and multiplies by the scale just as it draws.
 */
#include "platform/ui/UiButton.h"

#include "platform/ui/RichText.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"

namespace engine {

// Disabled wins over pressed and pressed over hover, so a button switched off in mid-press shows
// as disabled at once.
Color UiButton::CurrentColour(const UiTheme& t) const {
  if (!IsInteractableInHierarchy()) return disabledColour.value_or(t.buttonDisabled);
  if (pressed()) return pressedColour.value_or(t.buttonPressed);
  if (hovered()) return hoverColour.value_or(t.buttonHover);
  return normalColour.value_or(t.buttonNormal);
}

UiRect UiButton::HitRect() const {
  const UiCanvas* c = canvas();
  return GrowToMinimum(rect(), c ? c->theme.minHitSize : UiTheme::Default().minHitSize);
}

void UiButton::PointerClick(const UiPointerEventData& e) {
  UiElement::PointerClick(e);
  onClick.Invoke();
}

void UiButton::Paint(UiPainter& p, const UiTheme& t, const UiFont& font, float s) const {
  UiRect r = rect().Scaled(s);
  float radius = cornerRadius.value_or(t.cornerRadius * 0.8f) * s;
  p.FillRect(r, CurrentColour(t), radius);
  if (t.borderWidth > 0) p.StrokeRect(r, t.panelBorder, radius, t.borderWidth * s);
  Color textColour = IsInteractableInHierarchy() ? labelColour.value_or(t.text) : t.textDisabled;

  TextLayoutOptions o;
  o.size = fontSize > 0 ? fontSize : t.fontSize;
  // One unwrapped, left-aligned line: x below already centres icon and label as a group, so
  // aligning here too would shift the text twice.
  o.wrap = false;
  o.align = TextAlign::Left;
  TextLayout text = label.empty() ? TextLayout{} : LayoutText(ParseRichText(label), font, o, rect().size());
  float gap = icon.valid() && !label.empty() ? t.spacing : 0;
  float iconW = icon.valid() ? iconSize : 0;
  float total = iconW + gap + text.width;
  // In a 200-wide button, a 28 icon, a gap of 8 and a 64-wide label total 100, so the group starts
  // 50 in.
  float x = rect().x + (rect().w - total) * 0.5f;
  if (icon.valid()) {
    float ih = iconSize;
    // iconSize is the width; the height follows the texture, so 64x32 at 28 draws 14 high.
    if (icon.width > 0 && icon.height > 0)
      ih = iconSize * static_cast<float>(icon.height) / static_cast<float>(icon.width);
    UiRect ir{x, rect().y + (rect().h - ih) * 0.5f, iconSize, ih};
    p.Image(icon, ir.Scaled(s), IsInteractableInHierarchy() ? Color::White() : Color{1, 1, 1, 0.5f}, 0);
  }
  if (!label.empty()) {
    Vec2 origin{x + iconW + gap, rect().y + (rect().h - text.height) * 0.5f};
    PaintTextLayout(p, text, origin * s, s, textColour);
  }
}

}  // namespace engine
