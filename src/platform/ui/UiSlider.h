#pragma once
// A horizontal slider: pressing on the track jumps the handle there, dragging moves it.
#include "platform/ui/UiElement.h"

namespace engine {

class UiSlider : public UiElement {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;
  // The value the slider would take at an x in canvas units.
  float ValueAt(float x) const;
  UiRect TrackRect() const;

  UiRect HitRect() const override;
  bool WantsPress() const override { return true; }
  bool WantsDrag() const override { return true; }
  void PointerDown(const UiPointerEventData& e) override;
  void Drag(const UiPointerEventData& e) override;
  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;

  static constexpr float kHandleRadius = 11;

 private:
  float value_ = 0;
};

}  // namespace engine
