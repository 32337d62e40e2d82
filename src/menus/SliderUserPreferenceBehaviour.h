#pragma once
// A slider bound to one float preference, with an optional text showing the value, and the
// camera's zoom or move speed when it is one of those.
#include <string>

#include "platform/ComponentClass.h"

namespace engine {
class UiSlider;
class UiText;
}  // namespace engine

namespace game {

class CameraControlBehaviour;

class SliderUserPreferenceBehaviour : public engine::Component {
  SANDBOX_COMPONENT(SliderUserPreferenceBehaviour)
 public:
  std::string Key;
  float Default = 1;
  engine::UiSlider* slider = nullptr;
  engine::UiText* Display = nullptr;
  std::string Formatting = "{x}";
  int MaxDisplayLength = 4;
  bool MultiplyDisplayByHundred = false;
  bool MultiplyDisplayByTen = false;
  bool ShowInteger = false;
  engine::Handle<CameraControlBehaviour> camBehaviour;
  bool isCameraZoom = false;
  bool isCameraMove = false;

  void OnCreate() override;
  void OnStart() override;
  void Save(float value);
  void SetDisplayText();
  // The display's text for a stored value x under this slider's display settings.
  std::string DisplayText(float x) const;
};

}  // namespace game
