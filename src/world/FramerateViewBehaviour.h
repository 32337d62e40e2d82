#pragma once
// The frame counter: how many frames were drawn in the last full second of real time, as
// "60 fps". Shown only while the preference "showFramerate" is "on" (off by default).
#include <string>

#include "platform/ComponentClass.h"
#include "platform/Preferences.h"
#include "platform/Sequence.h"

namespace engine {
class UiElement;
class UiText;
}  // namespace engine

namespace game {

class FramerateViewBehaviour : public engine::Component {
  SANDBOX_COMPONENT(FramerateViewBehaviour)
 public:
  static constexpr const char* PreferenceKey = "showFramerate";
  engine::UiText* Text = nullptr;
  engine::UiElement* Root = nullptr;  // shown and hidden with the preference; the text's when unset
  int framesRenderedLastSecond = 0;

  static std::string Format(int frames) { return std::to_string(frames) + " fps"; }
  static bool IsOn();
  static void SetOn(bool on);

  void OnEnable() override;
  void OnFrame() override;

 private:
  engine::Sequence CountFrames();
  engine::PreferenceCache cache_;
  bool shown_ = false;
};

}  // namespace game
