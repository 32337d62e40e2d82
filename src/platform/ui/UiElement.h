#pragma once
// The base of the widget tree. Each element has a rect transform in canvas units (y down):
// anchors pick a part of the parent's rect, the pivot is the element's own reference point,
// position offsets the pivot from the anchors and size is added to the anchored span. Children
// are drawn in order, so later ones are on top and are hit first.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTheme.h"

namespace engine {

class UiCanvas;
class UiLayoutGroup;

class UiElement {
 public:
  UiElement();
  virtual ~UiElement();
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;

  std::string name;
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{0, 0};
  Vec2 pivot{0, 0};
  Vec2 position{};
  Vec2 size{100, 100};
  bool visible = true;
  bool interactable = true;
  bool raycastTarget = true;
  bool clipChildren = false;
  int layer = 5;  // the interface layer
  std::string tag;

  UiEvent<const UiPointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp,
      onPointerClick;
  UiEvent<const UiPointerEventData&> onBeginDrag, onDrag, onEndDrag;

  // Rect-transform shorthands.
  UiElement& SetRect(Vec2 topLeft, Vec2 sz);               // fixed, from the parent's top left
  UiElement& SetAnchored(Vec2 anchor, Vec2 pos, Vec2 sz);  // anchor = pivot, e.g. {1,0} top right
  UiElement& Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  // Children. The tree owns them; Destroy is deferred so it is safe inside any listener.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AddChild(std::move(owned));
    return raw;
  }
  UiElement* AddChild(std::unique_ptr<UiElement> child);
  void Destroy();
  bool destroyed() const { return destroyed_; }
  UiElement* parent() const { return parent_; }
  const std::vector<std::unique_ptr<UiElement>>& children() const { return children_; }
  UiElement* FindChild(std::string_view path) const;  // "A/B" by names
  void SetSiblingIndex(int index);
  UiCanvas* canvas() const;

  // A layout group arranges the children instead of their own anchors.
  template <class T, class... Args>
  T& SetLayout(Args&&... args) {
    auto l = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *l;
    layout_ = std::move(l);
    return ref;
  }
  UiLayoutGroup* layout() const { return layout_.get(); }

  // The rect in canvas units from the last layout pass.
  const UiRect& rect() const { return rect_; }
  bool IsVisibleInHierarchy() const;
  bool IsInteractableInHierarchy() const;
  bool hovered() const { return hoverCount_ > 0; }
  bool pressed() const { return pressCount_ > 0; }

  // Where a pointer counts as over this element; widgets grow it to a fingertip.
  virtual UiRect HitRect() const { return rect_; }

  // Widgets react here; the listener lists are for everyone else. Returning false from the
  // Wants* questions lets the event go to an ancestor instead.
  virtual bool WantsPress() const;
  virtual bool WantsDrag() const;
  virtual bool WantsScroll() const { return false; }
  virtual bool WantsFocus() const { return false; }
  virtual void PointerEnter(const UiPointerEventData& e) { onPointerEnter.Invoke(e); }
  virtual void PointerExit(const UiPointerEventData& e) { onPointerExit.Invoke(e); }
  virtual void PointerDown(const UiPointerEventData& e) { onPointerDown.Invoke(e); }
  virtual void PointerUp(const UiPointerEventData& e) { onPointerUp.Invoke(e); }
  virtual void PointerClick(const UiPointerEventData& e) { onPointerClick.Invoke(e); }
  virtual void BeginDrag(const UiPointerEventData& e) { onBeginDrag.Invoke(e); }
  virtual void Drag(const UiPointerEventData& e) { onDrag.Invoke(e); }
  virtual void EndDrag(const UiPointerEventData& e) { onEndDrag.Invoke(e); }
  virtual void Scroll(const UiPointerEventData&) {}
  virtual void FocusChanged(bool /*focused*/) {}
  virtual void TextInput(std::string_view /*utf8*/) {}
  virtual void Key(UiKey) {}
  virtual void Update(float /*unscaledDt*/) {}

  // Painting: this element, then (clipped if asked) its children. scale = surface px per unit.
  virtual void Paint(UiPainter& painter, const UiTheme& theme, const UiFont& font, float scale) const;
  virtual void PaintOver(UiPainter&, const UiTheme&, const UiFont&, float) const {}  // above the children
  // Under a clipping ancestor, leaves wholly outside the clip (canvas units) are skipped: a long
  // scroll list costs only what shows.
  void PaintTree(UiPainter& painter, const UiTheme& theme, const UiFont& font, float scale,
                 const UiRect* clip = nullptr) const;

  // Layout of this subtree inside the parent rect (canvas units).
  void LayoutTree(const UiRect& parentRect, const UiFont& font);
  UiRect ComputeRect(const UiRect& parentRect) const;
  void SetLayoutRect(const UiRect& r) {
    rect_ = r;
    layoutPlaced_ = true;
  }
  // Height wanted by the content (text, layout groups); size.y when there is nothing to say.
  virtual float PreferredHeight(const UiFont& font, float width) const;

 protected:
  virtual void LaidOut(const UiFont&) {}  // after this element's rect is known

 private:
  friend class UiCanvas;
  void SweepDestroyed();
  UiElement* parent_ = nullptr;
  UiCanvas* canvas_ = nullptr;  // set on the root only
  std::vector<std::unique_ptr<UiElement>> children_;
  std::unique_ptr<UiLayoutGroup> layout_;
  UiRect rect_{};
  bool destroyed_ = false;
  bool layoutPlaced_ = false;  // this pass, a layout group placed it
  int hoverCount_ = 0;
  int pressCount_ = 0;
};

}  // namespace engine
