#pragma once
// Base of everything a camera draws: sorting layer and order, material, per-renderer values and
// how it meets sprite masks. Renderers register with the scene's RenderSystem while enabled.
#include <memory>
#include <string>

#include "platform/ComponentClass.h"
#include "platform/Transform.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"

namespace engine {

class DrawList;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <>
struct MemberTraits<SpriteMaskInteraction> {
  static const char* Name() { return "mask interaction"; }
  static Value Write(SpriteMaskInteraction v);
  static bool Read(const Value& v, SpriteMaskInteraction& out, std::string& error);
};

class Renderer : public Component {
  SANDBOX_COMPONENT(Renderer)
 public:
  SortingLayer sortingLayer;
  int sortingOrder = 0;
  std::shared_ptr<Material> material;  // null draws with the default sprite material
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // Values for this renderer only, on top of the material's.
  MaterialPropertyBlock& propertyBlock() { return block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& b) { block_ = b; }

  int sortingLayerIndex() const { return sortingLayer.index(); }
  const Material& drawMaterial() const;
  StencilMode stencilMode() const;

  virtual void Render(DrawList& out) = 0;
  virtual bool isMask() const { return false; }

  // The world matrix to draw with: the transform's, moved to the pose of the nearest
  // DrawPoseProvider on this object or above it.
  Affine2 DrawMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialPropertyBlock block_;
};

// Corners of a quad in drawing order (bottom-left, bottom-right, top-right, top-left).
void WriteQuad(Vertex* q, const Affine2& m, Vec2 min, Vec2 max, float u0, float v0, float u1, float v1);

}  // namespace engine
