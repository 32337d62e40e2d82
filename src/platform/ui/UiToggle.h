/*
 * Declares the toggle and the group that links toggles without owning them. A toggle joins through
 * SetGroup, which keeps the group's list and the toggle's pointer in step; the two classes are
 * friends so that each can mend the other's side.
 */
#pragma once
// An on/off box with a label. Toggles in one group behave as radio buttons.
#include <string>
#include <vector>

#include "platform/ui/UiElement.h"

namespace engine {

class UiToggle;

class UiToggleGroup {
 public:
  UiToggleGroup() = default;
  ~UiToggleGroup();
  // Not copyable, since the toggles point back at one particular group.
  UiToggleGroup(const UiToggleGroup&) = delete;
  UiToggleGroup& operator=(const UiToggleGroup&) = delete;
  bool allowSwitchOff = false;
  // In order of joining; SetGroup and a toggle's destruction change it.
  const std::vector<UiToggle*>& toggles() const { return toggles_; }
  UiToggle* ActiveToggle() const;

 private:
  friend class UiToggle;
  std::vector<UiToggle*> toggles_;
};

class UiToggle : public UiElement {
 public:
  UiToggle() = default;
  explicit UiToggle(std::string l) : label(std::move(l)) {}
  ~UiToggle() override;
  std::string label;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(UiToggleGroup* group);
  UiToggleGroup* group() const { return group_; }

  UiRect HitRect() const override;
  bool WantsPress() const override { return true; }
  void PointerClick(const UiPointerEventData& e) override;
  void Paint(UiPainter& p, const UiTheme& theme, const UiFont& font, float scale) const override;

 private:
  friend class UiToggleGroup;
  bool isOn_ = false;
  UiToggleGroup* group_ = nullptr;
};

}  // namespace engine
