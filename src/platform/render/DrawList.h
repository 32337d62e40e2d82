#pragma once
// Collects quads in drawing order and hands consecutive ones that share material, texture,
// per-renderer values and stencil use to the device as one draw call.
#include <cmath>
#include <vector>

#include "platform/Transform.h"
#include "platform/render/GraphicsDevice.h"

namespace engine {

class Material;
class Texture;
class MaterialPropertyBlock;

class DrawList {
 public:
  void Begin(GraphicsDevice& device, const float* viewProjection);
  // An empty block counts as none.
  void SetState(const Material* material, const Texture* texture, const MaterialPropertyBlock* block,
                StencilMode stencil);
  // Room for n quads (4n vertices: bottom-left, bottom-right, top-right, top-left).
  Vertex* AddQuads(size_t n);
  void Flush();

  // The world box the camera sees; renderers skip what lies wholly outside it.
  void SetView(Vec2 min, Vec2 max) { viewMin_ = min; viewMax_ = max; }
  bool Visible(const Vertex* quad) const;
  // Whether the box from lo to hi, placed by m, can be in view: a test on its bounding box, made
  // before any corner is written.
  bool Visible(const Affine2& m, Vec2 lo, Vec2 hi) const {
    const Vec2 c = m.Point((lo + hi) * 0.5f), h = (hi - lo) * 0.5f;
    const float ex = std::fabs(m.a * h.x) + std::fabs(m.c * h.y), ey = std::fabs(m.b * h.x) + std::fabs(m.d * h.y);
    return c.x + ex >= viewMin_.x && c.x - ex <= viewMax_.x && c.y + ey >= viewMin_.y && c.y - ey <= viewMax_.y;
  }

  static void SetColor(Vertex* quad, Color c);  // all four corners

 private:
  GraphicsDevice* device_ = nullptr;
  const float* viewProjection_ = nullptr;
  const Material* material_ = nullptr;
  const Texture* texture_ = nullptr;
  const MaterialPropertyBlock* block_ = nullptr;
  StencilMode stencil_ = StencilMode::None;
  std::vector<Vertex> vertices_;
  Vec2 viewMin_{-1e30f, -1e30f}, viewMax_{1e30f, 1e30f};
};

}  // namespace engine
