#pragma once
// Shows that an explosive is armed: a small light on it stays dark until the fuse is lit, then
// blinks, faster and faster as the delay runs out, so an armed grenade never passes for a
// harmless one.
#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class ExplosiveBehaviour;

class FuseLightBehaviour : public engine::Component {
  SANDBOX_COMPONENT(FuseLightBehaviour)
 public:
  // The light: the sprite of the child named "FuseLight" when not set.
  engine::Handle<engine::SpriteRenderer> Light;
  engine::Handle<ExplosiveBehaviour> Explosive;
  float SlowBlink = 0.5f;   // seconds a blink takes when the fuse is lit
  float FastBlink = 0.08f;  // ... and at the end of the delay
  float armedFor = 0;       // scaled seconds since the fuse was lit; negative while not armed

  // Whether the light shows now.
  bool isLit() const;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show(bool on);
  engine::Color lightColour_{1, 1, 1, 1};
};

}  // namespace game
