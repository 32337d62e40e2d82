#pragma once
// The casing of the seismic charge: "Use" puts its explosion object in its place and removes the bomb.
#include <string>

#include "platform/ComponentClass.h"

namespace game {

class SeismicChargeBehaviour : public engine::Component {
  SANDBOX_COMPONENT(SeismicChargeBehaviour)
 public:
  std::string Explosion;  // object template of the explosion
  void OnUse();
};

}  // namespace game
