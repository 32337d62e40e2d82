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

  static void SetColor(Vertex* quad, Color c);  // all four corners

 private:
  GraphicsDevice* device_ = nullptr;
  const float* viewProjection_ = nullptr;
  const Material* material_ = nullptr;
  const Texture* texture_ = nullptr;
  const MaterialPropertyBlock* block_ = nullptr;
  StencilMode stencil_ = StencilMode::None;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
