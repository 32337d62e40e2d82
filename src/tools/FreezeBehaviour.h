#pragma once
// Pins an object where it is for as long as this marker is on it: the body turns static, and
// turns dynamic again with the motion it had when the marker is removed. A blue outline flashes
// for a second of real time so the player sees what froze.
#include "platform/ComponentClass.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class FreezeBehaviour : public engine::Component {
  SANDBOX_COMPONENT(FreezeBehaviour)
 public:
  static constexpr float OutlineSeconds = 1;

  engine::Handle<engine::Rigidbody2D> rb;
  engine::Vec2 velocity{};
  float angularVelocity = 0;
  engine::Handle<engine::GameObject> selectionOutlineObject;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;  // the freeze outline's

  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Sequence HideOutlineLater();
  bool frozen_ = false;
};

// Keeps a changed collision layer with the object through capture and rebuild: -1 records the
// object's layer before its first frame, any other value moves the object there.
class LayerSerialisationBehaviour : public engine::Component {
  SANDBOX_COMPONENT(LayerSerialisationBehaviour)
 public:
  int Layer = -1;
  void OnStart() override;
};

// Moves an object (and its children) to a layer and has its colliders filter contacts again.
void SetObjectLayer(engine::GameObject& object, int layer);

}  // namespace game
