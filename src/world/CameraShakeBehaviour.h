#pragma once
// Shakes the view: sits on the camera rig (the parent of the camera) and moves and turns it by a
// small noisy offset. Heavy contacts and explosions add to the intensity; it decays by 15 % per
// physics step, so a shake stands still while the game is paused.
#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace game {

class CameraShakeBehaviour : public engine::Component {
  SANDBOX_COMPONENT(CameraShakeBehaviour)
 public:
  // The newest live one in the scene.
  static CameraShakeBehaviour* main(const engine::Scene& scene);

  float shakeIntensity = 0;
  // The audio listener's normalised distance (0..1); 0 gives the full shake.
  float ListenerDistance = 0;

  // Distant shakes are weakened by the square root of their distance from the view.
  void Shake(float intensity, engine::Vec2 position, float distanceInfluence = 1);
  // Perlin noise of time for a seed, in -1..1.
  float Noise(float s) const;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  engine::Vec2 ViewPosition() const;
};

}  // namespace game
