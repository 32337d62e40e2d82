#include "world/FramerateViewBehaviour.h"

#include "platform/Scene.h"
#include "platform/ui/UiText.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FramerateViewBehaviour)

void FramerateViewBehaviour::Describe(engine::ClassBuilder<FramerateViewBehaviour>& c) {
  c.Member("framesRenderedLastSecond", &FramerateViewBehaviour::framesRenderedLastSecond,
           engine::kMemberNonSerialised);
}

bool FramerateViewBehaviour::IsOn() {
  return engine::Preferences::Main().GetString(PreferenceKey, "off") == "on";
}

void FramerateViewBehaviour::SetOn(bool on) {
  engine::Preferences::Main().SetString(PreferenceKey, on ? "on" : "off");
}

void FramerateViewBehaviour::OnEnable() { StartSequence(CountFrames()); }

engine::Sequence FramerateViewBehaviour::CountFrames() {
  // From the end of the first frame: a second of frames at 50 a second counts 50, not 51.
  co_await engine::EndOfFrame();
  int frames = 0;
  double start = time().unscaledTime;
  while (true) {
    co_await engine::EndOfFrame();
    ++frames;
    const double now = time().unscaledTime;
    if (now - start >= 1 - 1e-4) {  // summed frame times fall a hair short of it
      framesRenderedLastSecond = frames;
      frames = 0;
      start = now;
    }
  }
}

void FramerateViewBehaviour::OnFrame() {
  if (cache_.Stale()) shown_ = IsOn();
  engine::UiElement* root = Root ? Root : Text;
  if (root) root->visible = shown_;
  if (Text && shown_) Text->text = Format(framesRenderedLastSecond);
}

}  // namespace game
