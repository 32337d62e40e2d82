/*
 * Rewrites the text from the scene's time scale each frame, or does nothing without a text
 * element.
 */
#include "world/TimeScaleViewBehaviour.h"

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/ui/UiText.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(TimeScaleViewBehaviour)
void TimeScaleViewBehaviour::Describe(engine::ClassBuilder<TimeScaleViewBehaviour>&) {}

std::string TimeScaleViewBehaviour::Format(float timeScale) {
  // A scale of 0.256 gives 25.6, shown as "26%".
  return std::to_string(engine::mathf::RoundToInt(timeScale * 100)) + "%";
}

void TimeScaleViewBehaviour::OnFrame() {
  if (text) text->text = Format(time().timeScale);
}

}  // namespace game
