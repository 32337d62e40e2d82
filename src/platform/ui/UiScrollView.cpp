/*
 * Shows part of a content element through a clipped view and moves that element to scroll.
 * Dragging, the wheel, gliding and direct calls go through SetScrollOffset, which clamps the
 * offset, places the content at its negative and tells listeners. LaidOut measures the content,
 * and the limits rest on that size, so before a first layout the offset stays at zero. Drag
 * gathers the distance moved, Update turns it into a velocity, and after release Update spends
 * that velocity as a glide.
 */
#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayoutGroup.h"

namespace engine {

UiScrollView::UiScrollView() {
  clipChildren = true;
  content_ = Add<UiElement>();
  content_->name = "Content";
  content_->raycastTarget = false;
  content_->anchorMin = {0, 0};
  content_->anchorMax = {1, 0};
  content_->pivot = {0, 0};
  content_->size = {0, 0};
}

// An axis whose content fits inside the view gives 0, so it cannot scroll.
Vec2 UiScrollView::maxOffset() const {
  return {std::max(0.0f, contentSize_.x - rect().w), std::max(0.0f, contentSize_.y - rect().h)};
}

Vec2 UiScrollView::Clamp(Vec2 o) const {
  Vec2 m = maxOffset();
  return {horizontal ? std::clamp(o.x, 0.0f, m.x) : 0.0f, vertical ? std::clamp(o.y, 0.0f, m.y) : 0.0f};
}

// Non-finite offsets are ignored. The early return on an unchanged offset keeps listeners quiet
// and lets one call this again without endless events.
void UiScrollView::SetScrollOffset(Vec2 o) {
  if (!std::isfinite(o.x) || !std::isfinite(o.y)) return;
  Vec2 c = Clamp(o);
  if (c == offset_) return;
  offset_ = c;
  content_->position = {-offset_.x, -offset_.y};
  onValueChanged.Invoke(offset_);
}

float UiScrollView::verticalNormalizedPosition() const {
  float m = maxOffset().y;
  return m > 0 ? offset_.y / m : 0.0f;
}

// With a maximum offset of 600, 0.25 scrolls to 150.
void UiScrollView::SetVerticalNormalizedPosition(float v) {
  SetScrollOffset({offset_.x, std::clamp(v, 0.0f, 1.0f) * maxOffset().y});
}

void UiScrollView::LaidOut(const UiFont& font) {
  // The content's size from its own rect transform, grown by its layout group if it has one.
  UiElement& c = *content_;
  Vec2 savedPos = c.position;
  c.position = {};
  UiRect r = c.ComputeRect(rect());
  c.position = savedPos;
  // A fitting layout group replaces one side of the size: height for a vertical group, measured at
  // the width just computed, otherwise width.
  if (UiLayoutGroup* l = c.layout(); l && l->fitContent) {
    if (l->vertical())
      r.h = l->ContentExtent(c, font, r.w);
    else
      r.w = l->ContentExtent(c, font, r.h);
  }
  contentSize_ = {r.w, r.h};
  // Shrunken content can leave the offset past its new end. The position is written after the
  // event, so an offset set by a listener is the one that holds.
  Vec2 clamped = Clamp(offset_);
  if (!(clamped == offset_)) {
    offset_ = clamped;
    onValueChanged.Invoke(offset_);
  }
  c.position = {-offset_.x, -offset_.y};
}

void UiScrollView::BeginDrag(const UiPointerEventData& e) {
  UiElement::BeginDrag(e);
  dragging_ = true;
  velocity_ = {};
  dragMoved_ = {};
}

void UiScrollView::Drag(const UiPointerEventData& e) {
  UiElement::Drag(e);
  Vec2 before = offset_;
  SetScrollOffset(offset_ - e.delta);
  // Counts the movement left after clamping, so pulling against an edge builds up no velocity.
  dragMoved_ += offset_ - before;
}

void UiScrollView::EndDrag(const UiPointerEventData& e) {
  UiElement::EndDrag(e);
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void UiScrollView::Scroll(const UiPointerEventData& e) {
  Vec2 d = e.scrollDelta;
  // Wheel down (-1) becomes d.x = 1, which adds 40 to the offset at the default sensitivity.
  if (horizontal && !vertical && d.x == 0) d.x = -d.y;  // a plain wheel scrolls a row sideways
  // Wheel up (positive) shows what is above.
  SetScrollOffset({offset_.x + d.x * scrollSensitivity, offset_.y - d.y * scrollSensitivity});
  velocity_ = {};
}

void UiScrollView::Update(float dt) {
  if (!(dt > 0)) return;
  if (dragging_) {
    Vec2 v = dragMoved_ / dt;
    // Blending evens out jerky samples: 10 units in 0.02 s is 500 units a second, and from rest a
    // fifth of that, 100, is taken. A finger held still pulls the velocity back towards zero, so
    // letting go then gives little glide.
    velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    dragMoved_ = {};
    return;
  }
  // Decay alone would never reach zero, so a glide slower than one unit a second ends here.
  if (velocity_.SqrLength() < 1) {
    velocity_ = {};
    return;
  }
  Vec2 before = offset_;
  SetScrollOffset(offset_ + velocity_ * dt);
  // Stopped by an edge: no gliding into it.
  if (offset_.x == before.x) velocity_.x = 0;
  if (offset_.y == before.y) velocity_.y = 0;
  // The power of dt makes the decay independent of frame rate: 1000 units a second falls to 135
  // after one second.
  velocity_ *= std::pow(decelerationRate, dt);
}

void UiScrollView::Paint(UiPainter&, const UiTheme&, const UiFont&, float) const {}

void UiScrollView::PaintOver(UiPainter& p, const UiTheme& t, const UiFont&, float s) const {
  const UiRect& r = rect();
  Vec2 m = maxOffset();
  if (vertical && m.y > 0 && contentSize_.y > 0) {
    // The bar's length is the visible share of the content, at least 24 units. A view 200 high
    // over content 800 high gives 50, and at offset 300 of 600 the bar starts 75 down.
    float h = std::max(24.0f, r.h * r.h / contentSize_.y);
    float y = r.y + (r.h - h) * (offset_.y / m.y);
    p.FillRect(UiRect{r.x + r.w - t.scrollbarWidth - 3, y, t.scrollbarWidth, h}.Scaled(s), t.scrollbar,
               t.scrollbarWidth * 0.5f * s);
  }
  if (horizontal && m.x > 0 && contentSize_.x > 0) {
    float w = std::max(24.0f, r.w * r.w / contentSize_.x);
    float x = r.x + (r.w - w) * (offset_.x / m.x);
    p.FillRect(UiRect{x, r.y + r.h - t.scrollbarWidth - 3, w, t.scrollbarWidth}.Scaled(s), t.scrollbar,
               t.scrollbarWidth * 0.5f * s);
  }
}

}  // namespace engine
