/*
 * Turns one number, shakeIntensity, into a shift and a turn of the camera rig. Shake adds to it,
 * OnPhysicsStep shrinks it, and OnFrame clamps it and writes the pose afresh, so no offset builds
 * up and the view settles as the number falls. The component registers itself as a scene service,
 * which is how main finds it.
 */
#include "world/CameraShakeBehaviour.h"

#include <cmath>

#include "platform/Perlin.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"

namespace game {

using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(CameraShakeBehaviour)
void CameraShakeBehaviour::Describe(engine::ClassBuilder<CameraShakeBehaviour>& c) {
  c.Member("shakeIntensity", &CameraShakeBehaviour::shakeIntensity, engine::kMemberNonSerialised);
  c.Member("ListenerDistance", &CameraShakeBehaviour::ListenerDistance, engine::kMemberNonSerialised);
}

CameraShakeBehaviour* CameraShakeBehaviour::main(const engine::Scene& scene) {
  CameraShakeBehaviour* c = scene.Service<CameraShakeBehaviour>();
  // A component being destroyed stays registered until OnDestroyed runs, so it is filtered out
  // here.
  return c && !c->IsBeingDestroyed() ? c : nullptr;
}

void CameraShakeBehaviour::OnCreate() { scene().AddService(*this); }

void CameraShakeBehaviour::OnDestroyed() { scene().RemoveService(*this); }

// The camera under the rig sees the world; the rig itself sits near the origin.
Vec2 CameraShakeBehaviour::ViewPosition() const {
  if (auto* cam = gameObject().GetComponentInChildren<engine::Camera>(true))
    return cam->transform().position().xy();
  return transform().position().xy();
}

void CameraShakeBehaviour::Shake(float intensity, Vec2 position, float distanceInfluence) {
  float d = Vec2::Distance(ViewPosition(), position);
  float l = engine::mathf::Clamp01(ListenerDistance);
  // Intensity 2 at distance 16 with influence 1 adds 2 / 4 = 0.5, or 0.25 when ListenerDistance is
  // 1. The divisor never drops below 1, so a close shake is not magnified and distance 0 is no
  // special case.
  shakeIntensity += (1 - 0.5f * l) * intensity / std::fmax(std::sqrt(d) * distanceInfluence, 1.0f);
}

float CameraShakeBehaviour::Noise(float s) const {
  return 2 * engine::Perlin::Noise(static_cast<float>(time().time) * 24, s) - 1;
}

void CameraShakeBehaviour::OnPhysicsStep() { shakeIntensity *= 0.85f; }

void CameraShakeBehaviour::OnFrame() {
  // The sum of many shakes is capped before it is used, and the capped value is what decays
  // further.
  shakeIntensity = engine::mathf::Clamp(shakeIntensity, 0, 5);
  float i = shakeIntensity;
  float t = static_cast<float>(time().time);
  // Two seeds give separate noise tracks, so the shift and the turn do not move in step.
  float x = 0.1f * i * Noise(1000), r = 0.25f * i * Noise(0);
  // Squaring keeps the sideways shift and the turn on one side of rest, while the sine swings both
  // ways. At intensity 5 the shift reaches about 0.25 sideways and 0.2 up or down.
  gameObject().root().transform().SetLocalPosition({x * x, 0.04f * i * std::sin(80 * t), 0});
  transform().SetLocalRotation(r * r);
}

}  // namespace game
