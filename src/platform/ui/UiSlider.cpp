/*
 * Maps a pointer's x on a horizontal track to a value between two bounds and draws track, fill and
 * handle from that value. Presses and drags both go through ValueAt and then SetValue, which
 * clamps, rounds and notifies. TrackRect is shared by input and drawing, so the handle appears
 * where the pointer put it.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"

namespace engine {

void UiSlider::SetValue(float v, bool notify) {
  // The bounds may be given in reverse, so they are ordered before clamping.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range, hence the second clamp: in 0.5 to 3.5, a value of 3.5 rounds to
  // 4 and comes back to 3.
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(v);
}

// Clamped because changing the bounds does not touch value_ until the next SetValue.
float UiSlider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

UiRect UiSlider::TrackRect() const {
  const UiRect& r = rect();
  // Inset by the handle's radius so its centre can reach both ends: a width of 222 leaves a track
  // of 200.
  return {r.x + kHandleRadius, r.y + r.h * 0.5f - 3, std::max(0.0f, r.w - 2 * kHandleRadius), 6};
}

float UiSlider::ValueAt(float x) const {
  UiRect t = TrackRect();
  float n = t.w > 0 ? std::clamp((x - t.x) / t.w, 0.0f, 1.0f) : 0.0f;
  // Works for reversed bounds too: a quarter along from 10 to 0 gives 7.5. Rounding to whole
  // numbers is left to SetValue.
  return minValue + (maxValue - minValue) * n;
}

UiRect UiSlider::HitRect() const {
  const UiCanvas* c = canvas();
  return GrowToMinimum(rect(), c ? c->theme.minHitSize : UiTheme::Default().minHitSize);
}

void UiSlider::PointerDown(const UiPointerEventData& e) {
  UiElement::PointerDown(e);
  SetValue(ValueAt(e.position.x));
}

void UiSlider::Drag(const UiPointerEventData& e) {
  UiElement::Drag(e);
  SetValue(ValueAt(e.position.x));
}

void UiSlider::Paint(UiPainter& p, const UiTheme& t, const UiFont&, float s) const {
  UiRect track = TrackRect();
  bool live = IsInteractableInHierarchy();
  p.FillRect(track.Scaled(s), t.track, 3 * s);
  UiRect fill = track;
  fill.w = track.w * normalizedValue();
  Color accent = t.accent;
  if (!live) accent.a *= 0.4f;
  if (fill.w > 0) p.FillRect(fill.Scaled(s), accent, 3 * s);
  Vec2 knob{track.x + fill.w, track.y + track.h * 0.5f};
  float r = kHandleRadius * (pressed() ? 1.15f : 1.0f);
  p.FillCircle(knob * s, (r + 1.5f) * s, Color{0, 0, 0, 0.35f});
  p.FillCircle(knob * s, r * s, live ? t.handle : t.textDisabled);
}

}  // namespace engine
