#pragma once
// The base of everything that can be alive. Living things register by their own transform so
// that turrets, drones and detectors can ask about a transform they hit or see.
#include <unordered_map>

#include "platform/ComponentClass.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class AliveBehaviour : public engine::Component {
  SANDBOX_COMPONENT(AliveBehaviour)
 public:
  using Registry = std::unordered_map<const engine::Transform*, AliveBehaviour*>;
  // The living things of a scene, by transform.
  static Registry& AliveByTransform(engine::Scene& scene);
  // Looks in the transform's own scene.
  static AliveBehaviour* Find(const engine::Transform& t);

  virtual bool IsAlive() const { return false; }

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace game
