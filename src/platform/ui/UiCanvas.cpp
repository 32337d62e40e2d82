/*
 * Turns screen-space input into calls on the elements of one tree, and drives that tree's layout,
 * ticking and painting. A pointer event is converted to canvas units, hit-tested against the rects
 * of the last layout, and then offered to the hit element and its ancestors, innermost first. Each
 * pointer id keeps its own hover chain, press and drag target between events. Those are raw
 * pointers into the tree, so the input entry points sweep out destroyed elements before using
 * them.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Destroy marks a single element, so the ancestors are checked too: a child of a destroyed panel
// is about to be freed with it. Null counts as not gone.
bool Gone(const UiElement* e) {
  for (; e; e = e->parent())
    if (e->destroyed()) return true;
  return false;
}

// The first element that wants the event settles it, even when it is disabled: a disabled button
// yields null instead of letting the press through to something behind it.
UiElement* FirstWanting(const std::vector<UiElement*>& chain, bool (UiElement::*wants)() const) {
  for (UiElement* e : chain)
    if ((e->*wants)()) return e->IsInteractableInHierarchy() ? e : nullptr;
  return nullptr;
}

// Children are tried last to first, matching the draw order, and before their parent. The
// element's own rect limits its children just when clipChildren is set, so otherwise a child
// sticking out of its parent can still be hit.
UiElement* HitTest(UiElement* e, Vec2 p, const UiRect& clip) {
  if (!e->visible || e->destroyed()) return nullptr;
  UiRect inner = e->clipChildren ? clip.Intersect(e->rect()) : clip;
  const auto& kids = e->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (UiElement* h = HitTest(it->get(), p, inner)) return h;
  // Tested against the clip from the ancestors as well, because HitRect may be larger than the
  // drawn rect and must not reach outside a clipped area.
  if (e->raycastTarget && clip.Contains(p) && e->HitRect().Contains(p)) return e;
  return nullptr;
}

void UpdateTree(UiElement& e, float dt) {
  if (e.destroyed()) return;
  e.Update(dt);
  // Indexed, with the size read again each time, because an Update that adds a child may
  // reallocate the vector and would invalidate an iterator.
  for (size_t i = 0; i < e.children().size(); ++i) UpdateTree(*e.children()[i], dt);
}

}  // namespace

UiCanvas::UiCanvas(std::string n) : name(std::move(n)), root_(std::make_unique<UiElement>()) {
  root_->name = "root";
  // The root covers the whole canvas; as a target it would be hit wherever no widget is.
  root_->raycastTarget = false;
  root_->Stretch();
  // Elements find their canvas by climbing to the root, so this is the one place it is stored.
  root_->canvas_ = this;
}

UiCanvas::~UiCanvas() = default;

float UiCanvas::scale() const {
  float s = 1;
  switch (scaleMode) {
    case UiScaleMode::ConstantPixelSize:
      s = scaleFactor;
      break;
    case UiScaleMode::ScaleWithScreenSize: {
      // Without usable sizes the scale stays 1, which also keeps zero out of the division and the
      // logarithm.
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen_.x <= 0 || screen_.y <= 0) break;
      // Blend in log space so a screen twice as wide and half as tall scales by 1 at 0.5.
      float lw = std::log2(screen_.x / referenceResolution.x),
            lh = std::log2(screen_.y / referenceResolution.y);
      float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // A 2560x720 screen against 1280x720 gives lw 1 and lh 0; at a match of 0.5 that is 2^0.5,
      // about 1.41.
      s = std::exp2(lw + (lh - lw) * m) * scaleFactor;
      break;
    }
    case UiScaleMode::ConstantPhysicalSize:
      s = (screenDpi > 0 ? screenDpi : 96.0f) / (referenceDpi > 0 ? referenceDpi : 96.0f) * scaleFactor;
      break;
  }
  s = std::max(s, minimumScale);
  // Callers divide by this, so a zero, tiny or non-finite result falls back to 1.
  return std::isfinite(s) && s > 1e-3f ? s : 1.0f;
}

// The order matters: Gone reads the elements and their parents, so every stored pointer must be
// dropped before SweepDestroyed frees them.
void UiCanvas::Sweep() {
  for (auto& [id, s] : pointers_) {
    std::erase_if(s.hover, Gone);
    if (Gone(s.press)) s.press = nullptr;
    if (Gone(s.dragTarget)) s.dragTarget = nullptr, s.dragging = false;
  }
  if (Gone(focused_)) focused_ = nullptr;
  root_->SweepDestroyed();
}

void UiCanvas::Layout() {
  Sweep();
  Vec2 c = canvasSize();
  root_->LayoutTree({0, 0, c.x, c.y}, font());
}

void UiCanvas::Update(float dt) {
  Layout();
  UpdateTree(*root_, dt);
}

void UiCanvas::Paint(UiPainter& painter) { root_->PaintTree(painter, theme, font(), scale()); }

UiElement* UiCanvas::HitAt(Vec2 p) const {
  Vec2 c = canvasSize();
  return HitTest(root_.get(), p, {0, 0, c.x, c.y});
}

UiRaycastHit UiCanvas::Raycast(Vec2 pixels) {
  Sweep();
  UiRaycastHit hit;
  if (UiElement* e = HitAt(ScreenToCanvas(pixels))) {
    hit.element = e;
    hit.layer = e->layer;
    hit.tag = e->tag;
  }
  return hit;
}

UiPointerEventData UiCanvas::Data(int id, const PointerState& s, Vec2 delta) const {
  UiPointerEventData e;
  e.pointerId = id;
  e.button = s.button;
  e.position = s.position;
  e.pressPosition = s.pressPosition;
  e.delta = delta;
  e.pressed = s.press;
  e.dragging = s.dragging;
  return e;
}

// Ancestors shared by the old and new chains get neither exit nor enter. The count is per pointer,
// so an element under two fingers stays hovered until both leave. A null hit empties the chain.
void UiCanvas::UpdateHover(int, PointerState& s, UiElement* hit, const UiPointerEventData& e) {
  std::vector<UiElement*> chain;
  for (UiElement* x = hit; x; x = x->parent()) chain.push_back(x);
  // Leave the old chain from the inside out, enter the new one from the outside in.
  for (UiElement* old : s.hover)
    if (std::find(chain.begin(), chain.end(), old) == chain.end()) {
      --old->hoverCount_;
      old->PointerExit(e);
    }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (std::find(s.hover.begin(), s.hover.end(), *it) == s.hover.end()) {
      ++(*it)->hoverCount_;
      (*it)->PointerEnter(e);
    }
  s.hover = std::move(chain);
}

void UiCanvas::SetFocus(UiElement* element) {
  if (element == focused_) return;
  UiElement* old = focused_;
  // Stored before the callbacks, so focused() already gives the new element inside them.
  focused_ = element;
  if (old) old->FocusChanged(false);
  if (element) element->FocusChanged(true);
}

void UiCanvas::Pointer(const PointerInput& in) {
  Sweep();
  PointerState& s = pointers_[in.pointerId];
  Vec2 p = ScreenToCanvas(in.position);
  Vec2 delta = p - s.position;
  // The jump from the last known position to a new press is not movement.
  if (in.phase == PointerPhase::Down && !s.down) delta = {};
  s.position = p;
  s.isTouch = in.isTouch;
  UiElement* hit = HitAt(p);

  switch (in.phase) {
    case PointerPhase::Move: {
      UpdateHover(in.pointerId, s, hit, Data(in.pointerId, s, delta));
      if (!s.down) break;
      // With a threshold of 8, a press at (100,100) that moves to (106,106) has gone about 8.5 and
      // becomes a drag.
      if (!s.dragging && s.dragTarget && Vec2::Distance(p, s.pressPosition) >= dragThreshold) {
        s.dragging = true;
        if (s.press && s.press != s.dragTarget) {
          // The drag belongs to someone else (a scroll view under a button): no click.
          UiElement* was = s.press;
          s.press = nullptr;
          --was->pressCount_;
          was->PointerUp(Data(in.pointerId, s, delta));
        }
        // An element that takes both press and drag keeps its press, and is still clicked if
        // released over itself.
        s.clickable = s.press != nullptr;
        // The first delta covers the whole way from the press point; the Drag that follows in the
        // same event carries just the latest step.
        s.dragTarget->BeginDrag(Data(in.pointerId, s, p - s.pressPosition));
      }
      if (s.dragging && s.dragTarget) s.dragTarget->Drag(Data(in.pointerId, s, delta));
      break;
    }
    case PointerPhase::Down: {
      if (s.down) break;  // a repeat without an up in between
      // Hover comes first because the three lookups below search s.hover, and a touch may arrive
      // without an earlier move.
      UpdateHover(in.pointerId, s, hit, Data(in.pointerId, s, delta));
      s.down = true;
      s.button = in.button;
      s.pressPosition = p;
      s.dragging = false;
      s.press = FirstWanting(s.hover, &UiElement::WantsPress);
      s.dragTarget = FirstWanting(s.hover, &UiElement::WantsDrag);
      s.clickable = s.press != nullptr;
      UiElement* focus = FirstWanting(s.hover, &UiElement::WantsFocus);
      // Pressing where nothing wants focus passes null and so clears it.
      SetFocus(focus);
      if (s.press) {
        ++s.press->pressCount_;
        s.press->PointerDown(Data(in.pointerId, s, delta));
      }
      break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      if (!s.down) break;
      // Taken before the state is reset, so listeners still see which element was pressed and
      // whether it was dragging.
      UiPointerEventData e = Data(in.pointerId, s, delta);
      UiElement* press = s.press;
      s.down = false;
      s.press = nullptr;
      if (press) {
        --press->pressCount_;
        press->PointerUp(e);
        std::vector<UiElement*> chain;
        for (UiElement* x = hit; x; x = x->parent()) chain.push_back(x);
        // Releasing over a descendant of the pressed element counts as over it.
        bool over = std::find(chain.begin(), chain.end(), press) != chain.end();
        if (in.phase == PointerPhase::Up && s.clickable && over && !Gone(press) &&
            press->IsInteractableInHierarchy())
          press->PointerClick(e);
      }
      // A cancelled drag ends here as well, so BeginDrag is matched by EndDrag while the target
      // lives.
      if (s.dragging && s.dragTarget && !Gone(s.dragTarget)) s.dragTarget->EndDrag(e);
      s.dragging = false;
      s.dragTarget = nullptr;
      if (in.isTouch || in.phase == PointerPhase::Cancel) {
        // A finger that lifts is gone: it hovers over nothing.
        UpdateHover(in.pointerId, s, nullptr, e);
        pointers_.erase(in.pointerId);
      } else {
        UpdateHover(in.pointerId, s, hit, e);
      }
      break;
    }
  }
}

void UiCanvas::CancelPointers() {
  // The ids are copied first because the loop below erases from pointers_.
  std::vector<int> ids;
  for (auto& [id, s] : pointers_) ids.push_back(id);
  for (int id : ids) {
    PointerInput in;
    in.pointerId = id;
    in.phase = PointerPhase::Cancel;
    // Back to surface pixels, since Pointer divides by the scale again.
    in.position = pointers_[id].position * scale();
    if (pointers_[id].down)
      Pointer(in);
    else {
      UpdateHover(id, pointers_[id], nullptr, Data(id, pointers_[id], {}));
      pointers_.erase(id);
    }
  }
}

void UiCanvas::Wheel(Vec2 position, Vec2 delta) {
  Sweep();
  Vec2 p = ScreenToCanvas(position);
  std::vector<UiElement*> chain;
  for (UiElement* x = HitAt(p); x; x = x->parent()) chain.push_back(x);
  if (UiElement* t = FirstWanting(chain, &UiElement::WantsScroll)) {
    UiPointerEventData e;
    e.position = p;
    e.scrollDelta = delta;
    t->Scroll(e);
  }
}

void UiCanvas::TextInput(std::string_view utf8) {
  Sweep();
  // A focused element that is disabled or hidden keeps its focus but gets no input.
  if (focused_ && focused_->IsInteractableInHierarchy()) focused_->TextInput(utf8);
}

void UiCanvas::Key(UiKey key) {
  Sweep();
  if (focused_ && focused_->IsInteractableInHierarchy()) focused_->Key(key);
}

}  // namespace engine
