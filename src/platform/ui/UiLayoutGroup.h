#pragma once
// Layout helpers: a group on an element places its visible children in a column, a row or a grid
// (their own anchors are ignored; their size is the size they ask for), and can grow the element
// to fit them, which is what a scroll view's content wants.
#include "platform/ui/UiTypes.h"

namespace engine {

class UiElement;
class UiFont;

enum class UiAlign { Start, Center, End };

class UiLayoutGroup {
 public:
  virtual ~UiLayoutGroup() = default;
  float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
  float spacing = 8;
  bool controlChildSize = true;  // stretch children across the group (width of a column)
  bool expandChildren = false;   // share the main axis out evenly
  bool fitContent = false;       // grow the owner along the main axis to hold every child
  UiAlign crossAlign = UiAlign::Start;

  UiLayoutGroup& Padding(float all) {
    paddingLeft = paddingTop = paddingRight = paddingBottom = all;
    return *this;
  }
  virtual void Arrange(UiElement& owner, const UiFont& font) = 0;
  // The owner's size along the main axis that holds every child.
  virtual float ContentExtent(const UiElement& owner, const UiFont& font, float width) const = 0;
  virtual bool vertical() const { return true; }
};

class UiVerticalLayout : public UiLayoutGroup {
 public:
  void Arrange(UiElement& owner, const UiFont& font) override;
  float ContentExtent(const UiElement& owner, const UiFont& font, float width) const override;
};

class UiHorizontalLayout : public UiLayoutGroup {
 public:
  void Arrange(UiElement& owner, const UiFont& font) override;
  float ContentExtent(const UiElement& owner, const UiFont& font, float width) const override;
  bool vertical() const override { return false; }
};

class UiGridLayout : public UiLayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  int columns = 0;  // 0: as many as fit the width
  void Arrange(UiElement& owner, const UiFont& font) override;
  float ContentExtent(const UiElement& owner, const UiFont& font, float width) const override;
  int ColumnsFor(float width) const;
};

}  // namespace engine
