#pragma once
// A limb's skin: its rot and acid damage so far. Marks (bruises, bullet holes) and the shader
// values are still to come; limbs read only the two progress values.
#include "platform/ComponentClass.h"

namespace game {

class LimbBehaviour;

class SkinMaterialHandler : public engine::Component {
  SANDBOX_COMPONENT(SkinMaterialHandler)
 public:
  engine::Handle<LimbBehaviour> limb;
  float rottenProgress = 0;
  float acidProgress = 0;
};

}  // namespace game
