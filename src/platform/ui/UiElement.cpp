/*
 * Implements the element tree: ownership, rect computation, layout and painting. Layout runs from
 * the parent down, since each rect is derived from the parent's finished one, and the stored rect_
 * is what painting and hit-testing read afterwards. A layout group can override a child's anchors
 * by setting its rect before the pass reaches that child. Destroyed elements stay in the tree,
 * skipped by layout and painting, until a sweep frees them.
 */
#include "platform/ui/UiElement.h"

#include <algorithm>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayoutGroup.h"

namespace engine {

UiElement::UiElement() = default;
UiElement::~UiElement() = default;

UiElement& UiElement::SetRect(Vec2 topLeft, Vec2 sz) {
  anchorMin = anchorMax = pivot = {0, 0};
  position = topLeft;
  size = sz;
  return *this;
}

UiElement& UiElement::SetAnchored(Vec2 anchor, Vec2 pos, Vec2 sz) {
  anchorMin = anchorMax = pivot = anchor;
  position = pos;
  size = sz;
  return *this;
}

UiElement& UiElement::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0, 0};
  position = {left, top};
  // Size is added to the anchored span, so margins go in negative: Stretch(10, 20, 30, 40) in a
  // 400x300 parent gives 360x240 at (10,20).
  size = {-(left + right), -(top + bottom)};
  return *this;
}

UiElement* UiElement::AddChild(std::unique_ptr<UiElement> child) {
  if (!child) return nullptr;
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

void UiElement::Destroy() { destroyed_ = true; }

void UiElement::SweepDestroyed() {
  // Erasing a child frees its whole subtree, so outside pointers into it must be cleared
  // beforehand, as UiCanvas::Sweep does.
  std::erase_if(children_, [](const std::unique_ptr<UiElement>& c) { return c->destroyed_; });
  for (auto& c : children_) c->SweepDestroyed();
}

// Follows the first live child whose name matches and does not go back: with two children named A,
// "A/B" searches just the first.
UiElement* UiElement::FindChild(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& c : children_)
    if (!c->destroyed_ && c->name == head)
      return slash == std::string_view::npos ? c.get() : c->FindChild(path.substr(slash + 1));
  return nullptr;
}

void UiElement::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
  if (it == sib.end()) return;
  auto self = std::move(*it);
  sib.erase(it);
  // The element is already out of the list, so the index counts among its siblings: moving A to 2
  // in A, B, C gives B, C, A, and larger values also land at the end.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, std::move(self));
}

UiCanvas* UiElement::canvas() const {
  const UiElement* e = this;
  while (e->parent_) e = e->parent_;
  return e->canvas_;
}

bool UiElement::IsVisibleInHierarchy() const {
  for (const UiElement* e = this; e; e = e->parent_)
    if (!e->visible || e->destroyed_) return false;
  return true;
}

bool UiElement::IsInteractableInHierarchy() const {
  for (const UiElement* e = this; e; e = e->parent_)
    if (!e->interactable) return false;
  return IsVisibleInHierarchy();
}

// Having a listener is what makes a plain element take presses; without one the event passes to an
// ancestor.
bool UiElement::WantsPress() const {
  return onPointerDown.listenerCount() || onPointerUp.listenerCount() || onPointerClick.listenerCount();
}

bool UiElement::WantsDrag() const {
  return onBeginDrag.listenerCount() || onDrag.listenerCount() || onEndDrag.listenerCount();
}

// In a 400x300 parent at the origin, anchor and pivot {1,0}, position {-10,10} and size {100,50}
// put the pivot at (390,10) and the rect at (290,10). A negative extent becomes zero.
UiRect UiElement::ComputeRect(const UiRect& p) const {
  Vec2 aMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
  Vec2 aMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
  Vec2 sz{aMax.x - aMin.x + size.x, aMax.y - aMin.y + size.y};
  Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + position.x,
               aMin.y + (aMax.y - aMin.y) * pivot.y + position.y};
  return {pivotAt.x - sz.x * pivot.x, pivotAt.y - sz.y * pivot.y, std::max(0.0f, sz.x), std::max(0.0f, sz.y)};
}

void UiElement::LayoutTree(const UiRect& parentRect, const UiFont& font) {
  if (!layoutPlaced_) rect_ = ComputeRect(parentRect);
  // Cleared on use, so a child that no group places in the next pass returns to its anchors.
  layoutPlaced_ = false;
  if (layout_ && layout_->fitContent) {
    // Needs the width settled above. The top left stays put and the rect grows or shrinks along
    // the layout's direction.
    float extent = layout_->ContentExtent(*this, font, rect_.w);
    if (layout_->vertical())
      rect_.h = extent;
    else
      rect_.w = extent;
  }
  LaidOut(font);
  // Must come before the recursion, where each child consumes the rect it was given.
  if (layout_) layout_->Arrange(*this, font);
  for (auto& c : children_)
    if (!c->destroyed_) c->LayoutTree(rect_, font);
}

float UiElement::PreferredHeight(const UiFont& font, float width) const {
  if (layout_ && layout_->fitContent && layout_->vertical())
    return layout_->ContentExtent(*this, font, width);
  return size.y;
}

void UiElement::Paint(UiPainter&, const UiTheme&, const UiFont&, float) const {}

void UiElement::PaintTree(UiPainter& painter, const UiTheme& theme, const UiFont& font, float scale,
                          const UiRect* clip) const {
  if (!visible || destroyed_) return;
  // Only leaves are skipped: a parent's children may lie outside its own rect.
  if (clip && children_.empty()) {
    UiRect overlap = clip->Intersect(rect_);
    if (overlap.w <= 0 || overlap.h <= 0) return;
  }
  Paint(painter, theme, font, scale);
  UiRect inner;
  const UiRect* childClip = clip;
  if (clipChildren && !children_.empty()) {
    // Clips narrow with nesting, so a leaf is tested against every clipping ancestor. inner
    // outlives the loop that uses its address.
    inner = clip ? clip->Intersect(rect_) : rect_;
    childClip = &inner;
    painter.PushClip(rect_.Scaled(scale));
  }
  for (auto& c : children_) c->PaintTree(painter, theme, font, scale, childClip);
  if (clipChildren && !children_.empty()) painter.PopClip();
  // Runs after PopClip, so what is drawn over the children is not cut by this element's own clip.
  PaintOver(painter, theme, font, scale);
}

}  // namespace engine
