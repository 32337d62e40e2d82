#pragma once
// The base of everything that can be alive. Living things register by their own transform so
// that turrets, drones and detectors can ask about a transform they hit or see.
#include <unordered_map>

#include "platform/ComponentClass.h"

namespace engine {
class Transform;
}

namespace game {

class AliveBehaviour : public engine::Component {
  SANDBOX_COMPONENT(AliveBehaviour)
 public:
  // One map for the whole program, outliving scenes.
  static std::unordered_map<const engine::Transform*, AliveBehaviour*> AliveByTransform;
  static AliveBehaviour* Find(const engine::Transform& t);

  virtual bool IsAlive() const { return false; }

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace game
