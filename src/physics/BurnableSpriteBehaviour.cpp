#include "physics/BurnableSpriteBehaviour.h"

#include <algorithm>
#include <string_view>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(BurnableSpriteBehaviour)
void BurnableSpriteBehaviour::Describe(engine::ClassBuilder<BurnableSpriteBehaviour>&) {}

void BurnableSpriteBehaviour::OnCreate() {
  physicalBehaviour = gameObject().GetComponent<PhysicalBehaviour>();
  engine::SpriteRenderer* r = gameObject().GetComponent<engine::SpriteRenderer>();
  renderer = r;
  if (!r) {
    engine::Log::Warning("Incorrect material set on " + gameObject().name);
    return;
  }
  propertyBlock = r->propertyBlock();
  // Materials are named by their resource path; the last part names the shader material.
  std::string_view name = r->material ? std::string_view(r->material->name()) : std::string_view();
  if (size_t slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
  if (name != kShaderMaterialName) engine::Log::Warning("Incorrect material set on " + gameObject().name);
}

void BurnableSpriteBehaviour::OnBeforeDraw() {
  PhysicalBehaviour* p = physicalBehaviour.Get();
  engine::SpriteRenderer* r = renderer.Get();
  if (!p || !r) return;
  float progress = std::clamp(p->BurnProgress(), 0.0f, 1.0f);
  propertyBlock.SetFloat("_Progress", progress * progress);
  r->SetPropertyBlock(propertyBlock);
  // The progress moves only while its object is in the material system, which wakes this hook.
  if (p->InWorldRegistry() && !p->MaterialActive()) SleepHook(kHookBeforeDraw);
}

}  // namespace game
