#pragma once
// A growing wave: scales up along its curve from the size it starts at and fades as it goes,
// either thinning its distortion or darkening its sprite. When its time is up it removes its
// object, or stops where it is (the atom bomb's ring, which its explosion still reads). It may
// throw up smoke where its edge meets the ground and other things.
#include "platform/ComponentClass.h"
#include "platform/Curve.h"
#include "weapons/LayerMask.h"

namespace engine {
class ParticleSystem;
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ShockwaveBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ShockwaveBehaviour)
 public:
  float Duration = 0.02f;
  float SizeMultiplier = 5;
  engine::Curve GrowingCurve = engine::Curve::Linear(0, 0, 1, 1);
  engine::Handle<engine::Renderer> Renderer;
  bool DarkenSprite = false;   // else the renderer's "_Intensity" fades out
  bool RemoveWhenDone = true;  // else the wave only stops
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

  // Half the width of a sprite as drawn, in world units: the radius of a ring picture.
  static float DrawnRadius(const engine::SpriteRenderer& r);

  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  engine::SpriteRenderer* AsSpriteRenderer() const;
  bool started_ = false;
};

}  // namespace game
