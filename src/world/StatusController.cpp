/*
 * Refreshes the visibility of two status views each frame, while RotateObject separately flips the
 * spawn direction.
 */
#include "world/StatusController.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/ui/UiElement.h"
#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(StatusController)
void StatusController::Describe(engine::ClassBuilder<StatusController>& c) {
  c.Member("flipObject", &StatusController::flipObject, engine::kMemberNonSerialised);
}

void StatusController::RotateObject() {
  flipObject = !flipObject;
  objectIconTurn = flipObject ? 180.0f : 0.0f;
  // Raised after both fields change, so a listener reading the controller sees the new state.
  FlipChanged.Raise(*this, flipObject);
}

void StatusController::OnFrame() {
  // Small deviations count as normal speed: 1.01 hides the view, 0.95 shows it.
  if (timeScaleView) timeScaleView->visible = std::fabs(time().timeScale - 1) > 0.02f;
  if (limbStatusView)
    limbStatusView->visible = Global::main(scene()) && Global::main(scene())->ShowLimbStatus;
}

}  // namespace game
