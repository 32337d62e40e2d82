#pragma once
// The casing of the atom bomb: "Use" puts its explosion object in its place and removes the bomb.
#include <string>

#include "platform/ComponentClass.h"

namespace game {

class AtomBombBehaviour : public engine::Component {
  SANDBOX_COMPONENT(AtomBombBehaviour)
 public:
  std::string Explosion;  // object template of the explosion
  void OnUse();
};

}  // namespace game
