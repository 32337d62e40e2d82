#pragma once
// Collects quads in drawing order and hands consecutive ones that share material, texture,
// per-renderer values and stencil use to the device as one draw call.
#include <vector>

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
