#pragma once
// One notification line. The line itself is placed by its parent's layout; what slides is its
// body, sideways by the text's own width plus 100 units as the offset curve runs from 0 to 1.
#include <cstdint>
#include <string>

#include "platform/Curve.h"
#include "platform/Object.h"
#include "platform/ui/UiElement.h"

namespace engine {
class UiPanel;
class UiText;
}

namespace game {

class NotificationControllerBehaviour;

class NotificationAnimationBehaviour : public engine::UiElement {
 public:
  NotificationAnimationBehaviour();

  uint64_t serial = 0;  // set by the controller
  // The controller that shows it, whose lifetime the slide runs over (3 s without one).
  engine::Handle<NotificationControllerBehaviour> controller;
  float timer = 0;      // seconds of real time since the line appeared
  engine::UiText* text = nullptr;
  engine::UiElement* body = nullptr;  // what slides; holds the text
  // The pill behind the text, when there is one: it and the text fade as the line slides in
  // and out, rather than being cut at the edge of the lane.
  engine::UiPanel* pill = nullptr;
  // Slide offset over the lifetime, as a fraction of the travel. Out, hold, back out.
  engine::Curve OffsetCurve;

  void SetText(const std::string& t);
  // Rendered width of the text, in canvas units.
  float TextWidth() const;
  // Height of the text wrapped at this width, and of one line of it, in canvas units.
  float WrappedHeight(float width) const;
  float LineHeight() const;
  void Update(float unscaledDt) override;

  // The built-in look: a dark rounded pill, a line tall, sized to its text.
  static NotificationAnimationBehaviour* MakeDefault(engine::UiElement& area);
  static engine::Curve DefaultOffsetCurve();
};

}  // namespace game
