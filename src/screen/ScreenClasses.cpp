/*
 * Registers the screen's components by calling StaticClass() on each; the call itself is the
 * point, so its result is dropped. Several of these components live under world/ but are
 * registered here, so a new one of this group needs its own line in the list.
 */
#include "screen/ScreenClasses.h"

#include "screen/CameraControlBehaviour.h"
#include "screen/FollowingViewBehaviour.h"
#include "world/CameraShakeBehaviour.h"
#include "world/DialogBox.h"
#include "world/DialogBoxManager.h"
#include "world/LimbStatusToggle.h"
#include "world/NotificationControllerBehaviour.h"
#include "world/SlowmotionToggle.h"
#include "world/StatusController.h"
#include "world/TimeScaleViewBehaviour.h"
#include "world/TimeToggle.h"

namespace game {

void RegisterScreenClasses() {
  CameraControlBehaviour::StaticClass();
  BoundingBoxBehaviour::StaticClass();
  CameraShakeBehaviour::StaticClass();
  FollowingViewBehaviour::StaticClass();
  NotificationControllerBehaviour::StaticClass();
  DialogBox::StaticClass();
  DialogBoxManager::StaticClass();
  Toggle::StaticClass();
  SlowmotionToggle::StaticClass();
  TimeToggle::StaticClass();
  LimbStatusToggle::StaticClass();
  TimeScaleViewBehaviour::StaticClass();
  StatusController::StaticClass();
}

}  // namespace game
