#pragma once
// A bomb's casing: "Use" puts its explosion object in its place and removes the bomb. The kinds
// of bomb differ only in the explosion they carry; their own class names stay, since templates
// and saves name them.
#include <string>

#include "platform/ComponentClass.h"

namespace game {

class ExplodeOnUseBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ExplodeOnUseBehaviour)
 public:
  std::string Explosion;  // object template of the explosion
  void OnUse();

 private:
  bool used_ = false;  // the bomb is removed at the end of the frame: one explosion however often used
};

class AtomBombBehaviour : public ExplodeOnUseBehaviour {
  SANDBOX_COMPONENT(AtomBombBehaviour)
};

class SeismicChargeBehaviour : public ExplodeOnUseBehaviour {
  SANDBOX_COMPONENT(SeismicChargeBehaviour)
};

}  // namespace game
