#pragma once
// Darkens a sprite as its object burns, through the burnable sprite shader's "_Progress".
#include "platform/ComponentClass.h"
#include "platform/render/Material.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PhysicalBehaviour;

class BurnableSpriteBehaviour : public engine::Component {
  SANDBOX_COMPONENT(BurnableSpriteBehaviour)
 public:
  static constexpr const char* kShaderMaterialName = "BurnableSpriteShader";
  engine::Handle<PhysicalBehaviour> physicalBehaviour;
  engine::Handle<engine::SpriteRenderer> renderer;
  engine::MaterialPropertyBlock propertyBlock;

  void OnCreate() override;
  void OnBeforeDraw() override;
};

}  // namespace game
