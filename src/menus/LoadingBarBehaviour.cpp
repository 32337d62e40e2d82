/*
 * Turns a progress value into a bar width and a percentage rounded up, skipping either element
 * when unset.
 */
#include "menus/LoadingBarBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/UiText.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(LoadingBarBehaviour)
void LoadingBarBehaviour::Describe(engine::ClassBuilder<LoadingBarBehaviour>& c) {
  c.Member("progress", &LoadingBarBehaviour::progress, engine::kMemberNonSerialised);
}

void LoadingBarBehaviour::SetProgress(float p) {
  progress = std::clamp(p, 0.0f, 1.0f);
  if (bar) {
    // Taken before the first resize: from a width of 300, 0.5 gives 150 and later calls still
    // scale 300.
    if (fullWidth <= 0) fullWidth = bar->size.x;
    bar->size.x = fullWidth * progress;
  }
  if (text) text->text = std::to_string(static_cast<int>(std::ceil(progress * 100))) + "%";
}

}  // namespace game
