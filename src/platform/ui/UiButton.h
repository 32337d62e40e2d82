#pragma once
// A pressable button: a label (rich text), an optional icon, state colours and a click list.
#include <optional>
#include <string>

#include "platform/ui/UiElement.h"

namespace engine {

class UiButton : public UiElement {
 public:
  UiButton() = default;
  explicit UiButton(std::string l) : label(std::move(l)) {}
  std::string label;
  UiTexture icon;
  float iconSize = 28;
  float fontSize = 0;  // 0: the theme's
  std::optional<Color> normalColour, hoverColour, pressedColour, disabledColour, labelColour;
  std::optional<float> cornerRadius;
  UiEvent<> onClick;

  Color CurrentColour(const UiTheme& theme) const;
  UiRect HitRect() const override;
  bool WantsPress() const override { return true; }
  void PointerClick(const UiPointerEventData& e) override;
  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;
};

}  // namespace engine
