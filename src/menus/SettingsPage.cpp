/*
 * Builds the settings page as two matching trees: the visible controls go into a scrolling column
 * of the view, and the components that bind them to preferences go on objects under the page. Row
 * lays out a label with room for controls, Radio and Slider fill that room and create the matching
 * component, and BuildSettingsPage calls them in the order they appear. The radios collected in
 * applyAtOnce finally get a listener that makes the video component read its preferences again.
 */
#include "menus/SettingsPage.h"

#include <algorithm>
#include <utility>

#include "menus/GameSettingsInitBehaviour.h"
#include "menus/MenuViews.h"
#include "menus/RadioButtonBehaviour.h"
#include "menus/RadioUserPreferenceControllerBehaviour.h"
#include "menus/SliderUserPreferenceBehaviour.h"
#include "menus/VideoSettingsInitBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/render/Display.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTheme.h"

namespace game {

// Only width and height are compared, so a size the display reports twice is kept once, and sizes
// with a zero or negative side are dropped. An empty report gives an empty list.
std::vector<std::string> ResolutionWords() {
  std::vector<engine::Resolution> modes;
  for (const engine::Resolution& r : engine::Display::Supported())
    if (r.width > 0 && r.height > 0 && std::none_of(modes.begin(), modes.end(), [&](auto& m) {
          return m.width == r.width && m.height == r.height;
        }))
      modes.push_back(r);
  // Ordered by pixel count, not by width: 1920x1080 (2073600) comes before 1280x720 (921600). The
  // sort is stable, so sizes of equal area stay in the display's own order.
  std::stable_sort(modes.begin(), modes.end(), [](auto& a, auto& b) {
    return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
  });
  std::vector<std::string> out;
  for (auto& m : modes) out.push_back(std::to_string(m.width) + "x" + std::to_string(m.height));
  return out;
}

namespace {

constexpr float kRowHeight = 52, kLabelWidth = 230;

// Returns the area to the right of the label, not the row itself, so callers add their controls
// there. It starts at 238: the label's 230 plus a gap of 8.
engine::UiElement* Row(engine::UiElement& column, const std::string& label, std::string hint = "") {
  auto* row = column.Add<engine::UiElement>();
  row->name = label;
  row->raycastTarget = false;
  row->size = {0, kRowHeight};
  auto* text =
      row->Add<engine::UiText>(label + (hint.empty() ? "" : "\n<color=#9aa3b0>" + hint + "</color>"));
  text->fontSize = 19;
  text->valign = engine::TextVAlign::Middle;
  text->SetRect({0, 0}, {kLabelWidth, kRowHeight});
  auto* controls = row->Add<engine::UiElement>();
  controls->name = "Controls";
  controls->raycastTarget = false;
  controls->Stretch(kLabelWidth + 8, 4, 0, 4);
  return controls;
}

void Heading(engine::UiElement& column, const std::string& text) {
  auto* t = column.Add<engine::UiText>("<b>" + text + "</b>");
  t->fontSize = 22;
  t->colour = engine::UiTheme::Default().accent;
  t->size = {0, 34};
  t->valign = engine::TextVAlign::Bottom;
}

// The label is what the button shows; the value is the word its component carries, which for the
// video options has to be one that VideoSettingsInitBehaviour::Sync recognises.
struct Choice {
  std::string label, value;
};

// Each choice becomes a button in the row plus a component on a child of the group object, while
// the group itself holds the key and the default. The fallback is the value of one of the choices
// in every call here. The group's component is returned so that the caller can subscribe to
// Changed.
RadioUserPreferenceControllerBehaviour* Radio(engine::Scene& scene, engine::GameObject& page,
                                              engine::UiElement& column, const std::string& label,
                                              const std::string& key, const std::string& fallback,
                                              const std::vector<Choice>& choices,
                                              const std::string& hint = "") {
  engine::UiElement* controls = Row(column, label, hint);
  auto& row = controls->SetLayout<engine::UiHorizontalLayout>();
  row.spacing = 6;
  row.expandChildren = true;
  engine::GameObject* group = scene.CreateObject(label, &page);
  auto* radio = group->AddComponent<RadioUserPreferenceControllerBehaviour>();
  radio->Key = key;
  radio->Default = fallback;
  for (const Choice& c : choices) {
    auto* button = controls->Add<engine::UiButton>(c.label);
    button->name = c.label;
    button->fontSize = 17;
    // The mark spans the middle 60% of the button, from 0.2 to 0.8 of its width, and starts
    // hidden; the choice's component holds it as toggleImage. It is no raycast target, so a click
    // on it is left to the button.
    auto* on = button->Add<engine::UiPanel>();
    on->name = "Checked";
    on->raycastTarget = false;
    on->border = false;
    on->colour = engine::UiTheme::Default().accent;
    on->cornerRadius = 2;
    on->anchorMin = {0.2f, 1};
    on->anchorMax = {0.8f, 1};
    on->position = {0, -7};
    on->size = {0, 4};
    on->visible = false;
    auto* choice = scene.CreateObject(c.label, group)->AddComponent<RadioButtonBehaviour>();
    choice->Value = c.value;
    choice->toggleImage = on;
    choice->button = button;
    // The button sits in the view and the choice under the page, so the listener keeps a handle
    // and looks it up at each click instead of holding a pointer that could dangle.
    button->onClick.AddListener([h = engine::Handle<RadioButtonBehaviour>(choice)] {
      if (RadioButtonBehaviour* r = h.Get()) r->Click();
    });
  }
  return radio;
}

// The range and the fallback are in the preference's own units. The percent flag changes only the
// text: 0.5 is stored and 50% is shown.
engine::UiSlider* Slider(engine::Scene& scene, engine::GameObject& page, engine::UiElement& column,
                         const std::string& label, const std::string& key, float fallback, float lo, float hi,
                         bool percent, bool whole, bool cameraZoom = false, bool cameraMove = false) {
  engine::UiElement* controls = Row(column, label);
  auto* slider = controls->Add<engine::UiSlider>();
  slider->name = label;
  slider->minValue = lo;
  slider->maxValue = hi;
  slider->wholeNumbers = whole;
  // Leaves 90 free at the right for the value text, which is 80 wide, so a gap of 10 separates the
  // two.
  slider->Stretch(0, 0, 90, 0);
  auto* value = controls->Add<engine::UiText>();
  value->fontSize = 19;
  value->align = engine::TextAlign::Right;
  value->valign = engine::TextVAlign::Middle;
  value->anchorMin = {1, 0};
  value->anchorMax = {1, 1};
  value->pivot = {1, 0};
  value->size = {80, 0};
  auto* s = scene.CreateObject(label, &page)->AddComponent<SliderUserPreferenceBehaviour>();
  s->Key = key;
  s->Default = fallback;
  s->slider = slider;
  s->Display = value;
  s->MultiplyDisplayByHundred = percent;
  s->ShowInteger = percent || whole;
  s->Formatting = percent ? "{x}%" : "{x}";
  s->isCameraZoom = cameraZoom;
  s->isCameraMove = cameraMove;
  return slider;
}

}  // namespace

void BuildSettingsPage(engine::Scene& scene, engine::GameObject& page, engine::UiElement& view,
                       VideoSettingsInitBehaviour* video, std::function<void()> onBack) {
  // Remembered so that a page built while hidden is still hidden afterwards.
  bool wasActive = page.activeSelf();
  page.SetActive(false);  // the controls' components start once everything is wired

  BuildPageHeader(view, "Settings", std::move(onBack));
  auto* scroll = view.Add<engine::UiScrollView>();
  scroll->name = "Options";
  scroll->Stretch(20, 66, 20, 16);
  engine::UiElement& column = scroll->content();
  auto& layout = column.SetLayout<engine::UiVerticalLayout>();
  layout.spacing = 6;
  layout.fitContent = true;
  layout.paddingRight = 14;

  // Has to come before the Display section, which takes its preference keys from this component.
  if (!video) video = page.AddComponent<VideoSettingsInitBehaviour>();
  page.AddComponent<GameSettingsInitBehaviour>();

  Heading(column, "Sound");
  Slider(scene, page, column, "Master volume", "masterVolume", 1, 0, 1, true, false);
  Slider(scene, page, column, "Effects", "effectsVolume", 1, 0, 1, true, false);
  Slider(scene, page, column, "Interface", "interfaceVolume", 1, 0, 1, true, false);
  Slider(scene, page, column, "Ambience", "ambienceVolume", 1, 0, 1, true, false);

  Heading(column, "Camera");
  Slider(scene, page, column, "Move speed", SettingsKeys::CameraMove, 5, 1, 20, false, false, false, true);
  Slider(scene, page, column, "Zoom speed", SettingsKeys::CameraZoom, 1, 0.2f, 3, false, false, true, false);

  Heading(column, "Display");
  // Radios whose change runs Sync at once. Anti-aliasing is not collected, so choosing it only
  // stores the word, which is read the next time Sync runs.
  std::vector<RadioUserPreferenceControllerBehaviour*> applyAtOnce;
  applyAtOnce.push_back(
      Radio(scene, page, column, "Window", video->WindowModeKey, "borderless",
            {{"Windowed", "windowed"}, {"Full screen", "fullscreen"}, {"Borderless", "borderless"}}));
  std::vector<Choice> sizes{{"Automatic", "automatic"}};
  std::vector<std::string> words = ResolutionWords();
  // Stops at five buttons, so after Automatic there is room for the four largest sizes. With no
  // reported sizes, Automatic stands alone.
  for (size_t i = 0; i < words.size() && sizes.size() < 5; ++i) sizes.push_back({words[i], words[i]});
  applyAtOnce.push_back(Radio(scene, page, column, "Resolution", video->ResolutionKey, "automatic", sizes));
  applyAtOnce.push_back(
      Radio(scene, page, column, "Vertical sync", video->VSyncKey, "off", {{"Off", "off"}, {"On", "on"}}));
  applyAtOnce.push_back(Radio(scene, page, column, "Bloom", video->BloomKey, "fancy",
                              {{"Off", "off"}, {"Fast", "fast"}, {"Fancy", "fancy"}}));
  Radio(scene, page, column, "Anti-aliasing", video->AAKey, "4x",
        {{"Off", "off"}, {"2x", "2x"}, {"4x", "4x"}, {"8x", "8x"}}, "from the next start");

  Heading(column, "Physics");
  engine::UiSlider* iterations =
      Slider(scene, page, column, "Solver iterations", video->PhysicsIterationsKey, 16, 4, 64, false, true);
  iterations->onValueChanged.AddListener([h = engine::Handle<VideoSettingsInitBehaviour>(video)](float) {
    if (VideoSettingsInitBehaviour* v = h.Get()) v->Sync();
  });
  // Sync looks this preference up by the literal word "collision", so SettingsKeys::Collision must
  // keep that value for the choice to have an effect.
  applyAtOnce.push_back(Radio(scene, page, column, "Collisions", SettingsKeys::Collision, "discrete",
                              {{"Discrete", "discrete"}, {"Continuous", "continuous"}}));

  // One listener suits all of these radios because Sync ignores which one changed and reapplies
  // everything. The component may have been passed in from outside the page, hence the handle.
  for (auto* radio : applyAtOnce)
    radio->Changed.Subscribe(
        [h = engine::Handle<VideoSettingsInitBehaviour>(video)](auto&, const std::string&) {
          if (VideoSettingsInitBehaviour* v = h.Get()) v->Sync();
        });
  page.SetActive(wasActive);
}

}  // namespace game
