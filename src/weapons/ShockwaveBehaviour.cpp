#include "weapons/ShockwaveBehaviour.h"

#include "platform/Scene.h"
#include "platform/render/Renderer.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(ShockwaveBehaviour)
void ShockwaveBehaviour::Describe(engine::ClassBuilder<ShockwaveBehaviour>& c) {
  c.Member("Duration", &ShockwaveBehaviour::Duration);
  c.Member("SizeMultiplier", &ShockwaveBehaviour::SizeMultiplier);
  c.Member("GrowingCurve", &ShockwaveBehaviour::GrowingCurve);
  c.Member("startSize", &ShockwaveBehaviour::startSize, engine::kMemberNonSerialised);
  c.Member("Renderer", &ShockwaveBehaviour::Renderer);
  c.Member("timer", &ShockwaveBehaviour::timer, engine::kMemberNonSerialised);
}

void ShockwaveBehaviour::OnEnable() {
  if (started_) return;
  started_ = true;
  startSize = transform().localScale().x;
  if (engine::Renderer* r = Renderer.Get()) r->SetEnabled(false);
}

void ShockwaveBehaviour::OnFrame() {
  timer += time().deltaTime;
  float t = Duration > 0 ? timer / Duration : 1;
  float s = GrowingCurve.Evaluate(t) * SizeMultiplier + startSize;
  transform().SetLocalScale({s, s, transform().localScale().z});
  if (engine::Renderer* r = Renderer.Get()) r->propertyBlock().SetFloat("_Intensity", 0.1f * (1 - t));
  if (timer > Duration) scene().Destroy(&gameObject());
}

}  // namespace game
