/*
 * Switches a labelled box on and off and keeps a group to at most one toggle on. Clicks go through
 * SetIsOn, which turns the other toggles of the group off before announcing its own change. Toggle
 * and group point at each other without owning, and each destructor unhooks the other side, so
 * either may go first.
 */
#include "platform/ui/UiToggle.h"

#include <algorithm>

#include "platform/ui/RichText.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"

namespace engine {

UiToggleGroup::~UiToggleGroup() {
  for (UiToggle* t : toggles_) t->group_ = nullptr;
}

UiToggle* UiToggleGroup::ActiveToggle() const {
  for (UiToggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

UiToggle::~UiToggle() { SetGroup(nullptr); }

void UiToggle::SetGroup(UiToggleGroup* g) {
  // Leaving the old group comes first, so no group keeps a pointer to a toggle that moved on or is
  // being destroyed.
  if (group_) std::erase(group_->toggles_, this);
  group_ = g;
  if (!g) return;
  g->toggles_.push_back(this);
  // A group holds at most one toggle on.
  if (isOn_)
    for (UiToggle* other : g->toggles_)
      if (other != this && other->isOn_) {
        // The newcomer gives way to the toggle already on, and its listeners hear of it.
        SetIsOn(false);
        break;
      }
}

// Only clicks respect allowSwitchOff; calling this with false can leave a group with none on.
void UiToggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  // Walks a copy because a listener may change the group's list. isOn_ is already set, so
  // listeners told of the switch-off find this toggle active.
  if (on && group_)
    for (UiToggle* other : std::vector<UiToggle*>(group_->toggles_))
      if (other != this && other->isOn_) {
        other->isOn_ = false;
        if (notify) other->onValueChanged.Invoke(false);
      }
  if (notify) onValueChanged.Invoke(on);
}

UiRect UiToggle::HitRect() const {
  const UiCanvas* c = canvas();
  return GrowToMinimum(rect(), c ? c->theme.minHitSize : UiTheme::Default().minHitSize);
}

void UiToggle::PointerClick(const UiPointerEventData& e) {
  UiElement::PointerClick(e);
  if (isOn_ && group_ && !group_->allowSwitchOff) return;  // a radio button is switched off by another
  SetIsOn(!isOn_);
}

void UiToggle::Paint(UiPainter& p, const UiTheme& t, const UiFont& font, float s) const {
  const UiRect& r = rect();
  // The box is at most 28 units and centred: in a row 40 high it starts 6 down.
  float box = std::min(28.0f, r.h);
  UiRect b{r.x, r.y + (r.h - box) * 0.5f, box, box};
  bool live = IsInteractableInHierarchy();
  Color fill = isOn_ ? t.accent : (hovered() ? t.buttonHover : t.field);
  if (!live) fill.a *= 0.5f;
  p.FillRect(b.Scaled(s), fill, 6 * s);
  p.StrokeRect(b.Scaled(s), isOn_ ? t.accent : t.track, 6 * s, 1.5f * s);
  if (isOn_) {
    // A tick: short stroke down, long stroke up.
    Vec2 a{b.x + box * 0.26f, b.y + box * 0.52f}, m{b.x + box * 0.43f, b.y + box * 0.68f},
        z{b.x + box * 0.75f, b.y + box * 0.33f};
    p.Line(a * s, m * s, t.handle, 2.5f * s);
    p.Line(m * s, z * s, t.handle, 2.5f * s);
  }
  if (label.empty()) return;
  TextLayoutOptions o;
  o.size = t.fontSize;
  o.wrap = false;
  o.valign = TextVAlign::Middle;
  // With a 28 box and a spacing of 8 the label starts 38 in, leaving 162 of a width of 200.
  float x = b.x + box + t.spacing + 2;
  TextLayout text = LayoutText(ParseRichText(label), font, o, {r.w - (x - r.x), r.h});
  PaintTextLayout(p, text, Vec2{x, r.y} * s, s, live ? t.text : t.textDisabled);
}

}  // namespace engine
