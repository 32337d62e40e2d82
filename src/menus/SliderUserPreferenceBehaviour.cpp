/*
 * Ties a slider to one float preference in both directions. OnStart puts the stored value on the
 * slider; a change of the slider goes to Save, which stores it, redraws the text from the store,
 * has the sound mixer resync and, when flagged, passes the value to the camera.
 */
#include "menus/SliderUserPreferenceBehaviour.h"

#include <charconv>
#include <cmath>

#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"
#include "world/Global.h"
#include "world/MixerControllerBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(SliderUserPreferenceBehaviour)
void SliderUserPreferenceBehaviour::Describe(engine::ClassBuilder<SliderUserPreferenceBehaviour>& c) {
  c.Member("Key", &SliderUserPreferenceBehaviour::Key);
  c.Member("Default", &SliderUserPreferenceBehaviour::Default);
  c.Member("Formatting", &SliderUserPreferenceBehaviour::Formatting);
  c.Member("MaxDisplayLength", &SliderUserPreferenceBehaviour::MaxDisplayLength);
  c.Member("MultiplyDisplayByHundred", &SliderUserPreferenceBehaviour::MultiplyDisplayByHundred);
  c.Member("MultiplyDisplayByTen", &SliderUserPreferenceBehaviour::MultiplyDisplayByTen);
  c.Member("ShowInteger", &SliderUserPreferenceBehaviour::ShowInteger);
  c.Member("camBehaviour", &SliderUserPreferenceBehaviour::camBehaviour);
  c.Member("isCameraZoom", &SliderUserPreferenceBehaviour::isCameraZoom);
  c.Member("isCameraMove", &SliderUserPreferenceBehaviour::isCameraMove);
}

// The listener is attached here, ahead of OnStart, so Save is already connected when the stored
// value is put on the slider.
void SliderUserPreferenceBehaviour::OnCreate() {
  if (slider)
    slider->onValueChanged.AddListener([h = engine::Handle<SliderUserPreferenceBehaviour>(this)](float v) {
      if (auto* self = h.Get()) self->Save(v);
    });
  SetDisplayText();
}

void SliderUserPreferenceBehaviour::OnStart() {
  if (slider) slider->SetValue(engine::Preferences::Main().GetFloat(Key, Default));
}

void SliderUserPreferenceBehaviour::Save(float v) {
  engine::Preferences::Main().SetFloat(Key, v);
  SetDisplayText();
  // Runs for every slider, not just the volumes. The scene is searched only when Global has no
  // mixer to offer.
  if (Global* g = Global::main(scene()); g && g->MixerController.Get())
    g->MixerController.Get()->Resync();
  else if (auto* mixer = scene().FindObjectOfType<MixerControllerBehaviour>())
    mixer->Resync();
  // A camera linked through camBehaviour wins over the scene's main one.
  CameraControlBehaviour* cam = camBehaviour.Get();
  if (!cam) cam = CameraControlBehaviour::main(scene());
  if (cam && isCameraZoom) cam->UpdateZoomSpeed(v);
  if (cam && isCameraMove) cam->UpdateMoveSpeed(v);
}

// With the hundredfold, integer and "{x}%" settings, 0.333 becomes 33.3, then 33, then "33%". The
// hundredfold flag wins if both multipliers are set.
std::string SliderUserPreferenceBehaviour::DisplayText(float x) const {
  if (MultiplyDisplayByHundred)
    x *= 100;
  else if (MultiplyDisplayByTen)
    x *= 10;
  if (ShowInteger) x = std::nearbyint(x);  // halves to even
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);  // the shortest form that reads back
  std::string number(buf, ec == std::errc() ? end : buf);
  // Cuts characters without rounding: at length 4, 0.7388 shows as 0.73. The text around {x} is
  // not counted, and a negative length turns the cut off.
  if (MaxDisplayLength >= 0 && number.size() > static_cast<size_t>(MaxDisplayLength))
    number.resize(static_cast<size_t>(MaxDisplayLength));
  std::string out = Formatting;
  if (size_t at = out.find("{x}"); at != std::string::npos) out.replace(at, 3, number);
  return out;
}

void SliderUserPreferenceBehaviour::SetDisplayText() {
  if (Display) Display->text = DisplayText(engine::Preferences::Main().GetFloat(Key, Default));
}

}  // namespace game
