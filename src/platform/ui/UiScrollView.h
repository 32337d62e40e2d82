#pragma once
// A clipped view onto a larger content element: drag or wheel to scroll, clamped to the content,
// with a little glide after a flick and a thin scroll bar while there is more to see.
#include "platform/ui/UiElement.h"

namespace engine {

class UiScrollView : public UiElement {
 public:
  UiScrollView();
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40;     // canvas units per wheel notch
  UiEvent<Vec2> onValueChanged;     // the scroll offset

  // Children go here; by default it spans the view's width and grows with a layout group.
  UiElement& content() const { return *content_; }
  Vec2 scrollOffset() const { return offset_; }
  Vec2 contentSize() const { return contentSize_; }  // as of the last layout
  Vec2 maxOffset() const;
  void SetScrollOffset(Vec2 offset);
  // 0 at the top (or left), 1 at the bottom (or right).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }
  // Ends any glide left by the last drag or flick.
  void StopGlide() { velocity_ = {}; }

  bool WantsDrag() const override { return horizontal || vertical; }
  bool WantsScroll() const override { return horizontal || vertical; }
  void BeginDrag(const UiPointerEventData& e) override;
  void Drag(const UiPointerEventData& e) override;
  void EndDrag(const UiPointerEventData& e) override;
  void Scroll(const UiPointerEventData& e) override;
  void Update(float dt) override;
  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;
  void PaintOver(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;

 protected:
  void LaidOut(const UiFont& font) override;

 private:
  Vec2 Clamp(Vec2 o) const;
  UiElement* content_;
  Vec2 offset_{};
  Vec2 contentSize_{};
  Vec2 velocity_{};
  Vec2 dragMoved_{};
  bool dragging_ = false;
};

}  // namespace engine
