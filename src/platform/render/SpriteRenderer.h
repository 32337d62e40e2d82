#pragma once
// Draws a sprite on its object: tint, flips around the pivot, sorting and mask use.
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  SANDBOX_COMPONENT(SpriteRenderer)
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void Render(DrawList& out) override;
};

// Writes a sprite's outline into the stencil; renderers marked "visible inside mask" show only
// there, "visible outside mask" only elsewhere.
class SpriteMask : public Renderer {
  SANDBOX_COMPONENT(SpriteMask)
 public:
  std::shared_ptr<Sprite> sprite;
  float alphaCutoff = 0.2f;

  void Render(DrawList& out) override;
  bool isMask() const override { return true; }
  void OnCreate() override;

 private:
  MaterialPropertyBlock cutoff_;
};

}  // namespace engine
