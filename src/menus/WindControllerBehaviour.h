#pragma once
// The map's wind: a strength that swells and fades with slow noise, and a direction that sways
// a little about the vertical. What drifts with the wind reads windMain and the push along x,
// windMain x cos(yaw).
#include "platform/ComponentClass.h"

namespace game {

class WindControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(WindControllerBehaviour)
 public:
  float BaseStrength = 3;
  float windMain = 0;  // the wind zone's main strength this frame
  float yaw = 0;       // degrees about the vertical: 0 blows towards +x, 180 towards -x

  float Push() const;

  void OnFrame() override;
};

}  // namespace game
