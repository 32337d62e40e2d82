#pragma once
// Small components that object templates combine with PhysicalBehaviour.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ComponentClass.h"

namespace engine {
class Collider2D;
class Renderer;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

// Switches off collision between every collider of set A and every collider of set B.
class NoCollide : public engine::Component {
  SANDBOX_COMPONENT(NoCollide)
 public:
  std::vector<engine::Handle<engine::Collider2D>> NoCollideSetA;
  std::vector<engine::Handle<engine::Collider2D>> NoCollideSetB;
  void OnStart() override;
};

// Keeps a component (and a renderer) off until its target is disintegrated.
class EnableWhenCrushed : public engine::Component {
  SANDBOX_COMPONENT(EnableWhenCrushed)
 public:
  engine::Handle<PhysicalBehaviour> CrushTarget;
  engine::Handle<engine::Component> Component;
  engine::Handle<engine::Renderer> Renderer;
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  uint32_t subscription_ = 0;
};

// Wheel joints from this object to each wheel body, made on creation.
class AutomaticWheelJointCreator : public engine::Component {
  SANDBOX_COMPONENT(AutomaticWheelJointCreator)
 public:
  std::vector<engine::Handle<engine::Rigidbody2D>> Wheels;
  float Frequency = 2;
  float Dampening = 0.7f;
  void OnCreate() override;
};

// One of several looks, chosen at random, switched from the context menu.
class RandomSpriteBehaviour : public engine::Component {
  SANDBOX_COMPONENT(RandomSpriteBehaviour)
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  int chosenIndex = 0;
  void Show();
  void Next();
  void Previous();
  void OnCreate() override;
  void OnStart() override;
};

// Mirrored objects mirror the limits of their hinges and sliders.
class HingeJointLimitAutofixBehaviour : public engine::Component {
  SANDBOX_COMPONENT(HingeJointLimitAutofixBehaviour)
 public:
  bool IsFlipped = false;
  void OnStart() override;
};

// What the tools' selection offers the simulation: a scene service, so the marker below can show
// the selection without knowing the tools.
class SelectionSource {
 public:
  virtual ~SelectionSource() = default;
  // The selected objects that still exist, in order.
  virtual std::vector<PhysicalBehaviour*> Alive() const = 0;
};

// The marker at the mass-weighted centre of the scene's selected objects (none without a
// selection).
class CenterOfGravity : public engine::Component {
  SANDBOX_COMPONENT(CenterOfGravity)
 public:
  float SizeMultiplier = 0.25f;
  void OnFrame() override;
  void OnBeforeDraw() override;
};

}  // namespace game
