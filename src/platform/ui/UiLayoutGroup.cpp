/*
 * Places an element's children in a column, a row or a grid. ContentExtent adds up the length the
 * children need, and Arrange gives each child its rect through SetLayoutRect. Both work from the
 * same Placed list, so a hidden or destroyed child takes neither room nor spacing. Arrange starts
 * from owner.rect(), so the owner's own rect has to be settled first.
 */
#include "platform/ui/UiLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/UiElement.h"

namespace engine {
namespace {

// The pointers are borrowed from the owner's child list, so they are for use within the one call.
std::vector<UiElement*> Placed(const UiElement& owner) {
  std::vector<UiElement*> out;
  for (auto& c : owner.children())
    if (c->visible && !c->destroyed()) out.push_back(c.get());
  return out;
}

// With 40 to spare the offsets are 0, 20 and 40. Negative room makes Center overhang on both sides
// and End at the start.
float AlignOffset(UiAlign a, float room) {
  if (a == UiAlign::Center) return room * 0.5f;
  if (a == UiAlign::End) return room;
  return 0;
}

}  // namespace

float UiVerticalLayout::ContentExtent(const UiElement& owner, const UiFont& font, float width) const {
  auto kids = Placed(owner);
  float inner = width - paddingLeft - paddingRight;
  float h = paddingTop + paddingBottom;
  for (size_t i = 0; i < kids.size(); ++i)
    h += kids[i]->PreferredHeight(font, controlChildSize ? inner : kids[i]->size.x) + (i ? spacing : 0);
  // Spacing is counted between children only: three of height 20 with spacing 8 and no padding
  // need 76.
  return h;
}

void UiVerticalLayout::Arrange(UiElement& owner, const UiFont& font) {
  const UiRect& r = owner.rect();
  auto kids = Placed(owner);
  float inner = r.w - paddingLeft - paddingRight;
  // Three children in a height of 100 with spacing 8 and no padding get (100 - 16) / 3 = 28 each.
  // The check for no children avoids a division by zero.
  float share = 0;
  if (expandChildren && !kids.empty())
    share = (r.h - paddingTop - paddingBottom - spacing * static_cast<float>(kids.size() - 1)) /
            static_cast<float>(kids.size());
  float y = r.y + paddingTop;
  for (UiElement* k : kids) {
    float w = controlChildSize ? inner : std::min(k->size.x, inner);
    float h = expandChildren ? share : k->PreferredHeight(font, w);
    float x = r.x + paddingLeft + AlignOffset(crossAlign, inner - w);
    k->SetLayoutRect({x, y, w, h});
    y += h + spacing;
  }
}

float UiHorizontalLayout::ContentExtent(const UiElement& owner, const UiFont&, float) const {
  auto kids = Placed(owner);
  float w = paddingLeft + paddingRight;
  for (size_t i = 0; i < kids.size(); ++i) w += kids[i]->size.x + (i ? spacing : 0);
  return w;
}

void UiHorizontalLayout::Arrange(UiElement& owner, const UiFont&) {
  const UiRect& r = owner.rect();
  auto kids = Placed(owner);
  float inner = r.h - paddingTop - paddingBottom;
  float share = 0;
  if (expandChildren && !kids.empty())
    share = (r.w - paddingLeft - paddingRight - spacing * static_cast<float>(kids.size() - 1)) /
            static_cast<float>(kids.size());
  float x = r.x + paddingLeft;
  for (UiElement* k : kids) {
    float h = controlChildSize ? inner : std::min(k->size.y, inner);
    float w = expandChildren ? share : k->size.x;
    float y = r.y + paddingTop + AlignOffset(crossAlign, inner - h);
    k->SetLayoutRect({x, y, w, h});
    x += w + spacing;
  }
}

int UiGridLayout::ColumnsFor(float width) const {
  if (columns > 0) return columns;
  float inner = width - paddingLeft - paddingRight;
  // The last column needs no gap after it, hence the added spacing: 316 wide with cells of 100 and
  // spacing 8 gives 324 / 108 = 3. At least 1, since callers divide by the result.
  return std::max(1, static_cast<int>(std::floor((inner + spacing) / (cellSize.x + spacing))));
}

float UiGridLayout::ContentExtent(const UiElement& owner, const UiFont&, float width) const {
  auto n = static_cast<int>(Placed(owner).size());
  int cols = ColumnsFor(width);
  // Rounds up: 7 children in 3 columns take 3 rows. No children give 0 rows, and the max below
  // then keeps the spacing from going negative.
  int rows = (n + cols - 1) / cols;
  return paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
         static_cast<float>(std::max(0, rows - 1)) * spacing;
}

void UiGridLayout::Arrange(UiElement& owner, const UiFont&) {
  const UiRect& r = owner.rect();
  auto kids = Placed(owner);
  int cols = ColumnsFor(r.w);
  float used = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing;
  // Aligns the block of columns as a whole, so a short last row still starts at the first column.
  float x0 = r.x + paddingLeft + AlignOffset(crossAlign, r.w - paddingLeft - paddingRight - used);
  for (size_t i = 0; i < kids.size(); ++i) {
    int c = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    kids[i]->SetLayoutRect({x0 + static_cast<float>(c) * (cellSize.x + spacing),
                            r.y + paddingTop + static_cast<float>(row) * (cellSize.y + spacing), cellSize.x,
                            cellSize.y});
  }
}

}  // namespace engine
