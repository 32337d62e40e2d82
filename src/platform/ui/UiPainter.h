#pragma once
// What the widget tree draws with and measures text by. The ImGui adapter implements both; tests
// use the approximate font and a recording painter, with no window at all.
#include <string_view>

#include "platform/ui/UiTypes.h"

namespace engine {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  float size = 20;
};

class UiFont {
 public:
  virtual ~UiFont() = default;
  virtual float Measure(std::string_view text, const TextStyle& style) const = 0;
  virtual float LineHeight(float size) const { return size * 1.25f; }
};

// Used until a renderer supplies real metrics: a fixed advance per character.
class ApproxFont : public UiFont {
 public:
  float Measure(std::string_view text, const TextStyle& style) const override;
  static const ApproxFont& Instance();
};

// Drawing in surface pixels (canvas units already scaled).
class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual void FillRect(const UiRect& r, Color c, float rounding) = 0;
  virtual void StrokeRect(const UiRect& r, Color c, float rounding, float thickness) = 0;
  virtual void FillCircle(Vec2 centre, float radius, Color c) = 0;
  virtual void Line(Vec2 from, Vec2 to, Color c, float thickness) = 0;
  virtual void Image(const UiTexture& t, const UiRect& r, Color tint, float rounding) = 0;
  // One run of one style; position is the top left of the line box.
  virtual void Text(Vec2 position, std::string_view text, const TextStyle& style, Color c) = 0;
  virtual void PushClip(const UiRect& r) = 0;
  virtual void PopClip() = 0;
};

}  // namespace engine
