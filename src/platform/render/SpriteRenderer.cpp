/*
 * Turns sprites into quads for the draw list. SpriteRenderer mirrors, culls and tints its quad
 * before adding it, while SpriteMask writes its quad to the stencil with a material of its own and
 * an alpha cutoff. Both take their corners from the sprite's bounds around the pivot and place
 * them with DrawMatrix.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(SpriteRenderer)
SANDBOX_DEFINE_COMPONENT(SpriteMask)

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
  c.Base<Renderer>();
  c.Member("sprite", &SpriteRenderer::sprite);
  c.Member("color", &SpriteRenderer::color);
  c.Member("flipX", &SpriteRenderer::flipX);
  c.Member("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::Render(DrawList& out) {
  if (!sprite || !sprite->texture() || color.a <= 0) return;
  Vertex q[4];
  Vec2 mn = sprite->boundsMin(), mx = sprite->boundsMax();
  // Flips mirror around the pivot, the way a mirrored picture of the same object would sit.
  if (flipX) {
    // Both ends are negated and trade places, so the minimum stays below the maximum: -0.25..0.75
    // becomes -0.75..0.25.
    float a = -mx.x, b = -mn.x;
    mn.x = a;
    mx.x = b;
  }
  if (flipY) {
    float a = -mx.y, b = -mn.y;
    mn.y = a;
    mx.y = b;
  }
  float u0 = sprite->u0(), u1 = sprite->u1(), v0 = sprite->v0(), v1 = sprite->v1();
  // Moving the bounds only shifts the quad when the pivot is off centre; exchanging the
  // coordinates is what mirrors the picture.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const Affine2 m = DrawMatrix();
  // Culled before the state is set, so an unseen sprite cannot split a batch either.
  if (!out.Visible(m, mn, mx)) return;
  WriteQuad(q, m, mn, mx, u0, v0, u1, v1);
  DrawList::SetColor(q, color);
  out.SetState(&drawMaterial(), sprite->texture().get(), &propertyBlock(), stencilMode());
  std::copy(q, q + 4, out.AddQuads(1));
}

void SpriteMask::Describe(ClassBuilder<SpriteMask>& c) {
  c.Base<Renderer>();
  c.Member("sprite", &SpriteMask::sprite);
  c.Member("alphaCutoff", &SpriteMask::alphaCutoff);
}

void SpriteMask::OnCreate() {
  // One material serves every mask; what differs between masks, the cutoff, travels in each one's
  // property block.
  static auto maskMaterial = std::make_shared<Material>(Shader::MaskWriter(), "Sprites/Mask");
  material = maskMaterial;
}

void SpriteMask::Render(DrawList& out) {
  if (!sprite || !sprite->texture()) return;
  // Set again at each draw, so a change to alphaCutoff shows the next time the mask is drawn.
  cutoff_.SetFloat("_AlphaCutoff", alphaCutoff);
  out.SetState(&drawMaterial(), sprite->texture().get(), &cutoff_, StencilMode::WriteMask);
  Vertex* q = out.AddQuads(1);
  WriteQuad(q, DrawMatrix(), sprite->boundsMin(), sprite->boundsMax(), sprite->u0(), sprite->v0(), sprite->u1(),
            sprite->v1());
  DrawList::SetColor(q, Color::White());
}

}  // namespace engine
