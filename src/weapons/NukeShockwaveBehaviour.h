#pragma once
// The atom bomb's growing ring: scales up along its curve, darkens, and throws up smoke where
// its edge meets the ground and other things.
#include "platform/ComponentClass.h"
#include "platform/Curve.h"
#include "weapons/LayerMask.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class NukeShockwaveBehaviour : public engine::Component {
  SANDBOX_COMPONENT(NukeShockwaveBehaviour)
 public:
  float Duration = 0.02f;
  float SizeMultiplier = 5;
  engine::Curve GrowingCurve = engine::Curve::Linear(0, 0, 1, 1);
  engine::Handle<engine::SpriteRenderer> Renderer;
  engine::Handle<engine::ParticleSystem> ParticleSystem;
  int RayCount = 256;
  LayerMask ShockwaveEffectMask;
  float PushAwayDistance = 0;
  float RangeFragment = 10;
  bool DoShockwaveSmoke = false;
  float startSize = 0;
  engine::Color startColor = engine::Color::White();
  float currentRange = 0;
  float currentProgress = 0;
  float timer = 0;

  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  bool started_ = false;
};

}  // namespace game
