/*
 * Gathers quads into one vertex list and sends them to the device when the drawing state changes.
 * A pass runs Begin, then SetState before the AddQuads it applies to, and a last Flush, since
 * nothing else sends the final batch. State is held by pointer, so materials, blocks and the
 * matrix must stay alive and unchanged until their quads are flushed.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace engine {

void DrawList::Begin(GraphicsDevice& device, const float* viewProjection) {
  device_ = &device;
  viewProjection_ = viewProjection;
  material_ = nullptr;
  texture_ = nullptr;
  block_ = nullptr;
  stencil_ = StencilMode::None;
  // Quads left from an earlier pass are dropped, not drawn.
  vertices_.clear();
}

void DrawList::SetState(const Material* material, const Texture* texture, const MaterialPropertyBlock* block,
                        StencilMode stencil) {
  if (block && block->empty()) block = nullptr;
  // Blocks are compared by value, so renderers with separate but equal blocks still share a draw
  // call.
  bool sameBlock = block == block_ || (block && block_ && *block == *block_);
  if (material == material_ && texture == texture_ && sameBlock && stencil == stencil_) return;
  // Must come before the new state is stored: the waiting quads belong to the old one.
  Flush();
  material_ = material;
  texture_ = texture;
  block_ = block;
  stencil_ = stencil;
}

Vertex* DrawList::AddQuads(size_t n) {
  size_t at = vertices_.size();
  // Growing may move the storage, so a returned pointer holds only until the next AddQuads.
  vertices_.resize(at + n * 4);
  return &vertices_[at];
}

void DrawList::Flush() {
  if (vertices_.empty() || !device_) return;
  // Without a material or texture the quads are discarded.
  if (material_ && texture_) {
    DrawCommand cmd;
    cmd.shader = material_->shader().get();
    cmd.texture = texture_->DeviceId();
    cmd.materialValues = &material_->values();
    cmd.rendererValues = block_;
    cmd.stencil = stencil_;
    cmd.blend = material_->blend;
    cmd.viewProjection = viewProjection_;
    device_->Draw(cmd, vertices_.data(), vertices_.size() / 4);
  }
  vertices_.clear();
}

bool DrawList::Visible(const Vertex* q) const {
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].x);
    x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y);
    y1 = std::max(y1, q[i].y);
  }
  return x1 >= viewMin_.x && x0 <= viewMax_.x && y1 >= viewMin_.y && y0 <= viewMax_.y;
}

void DrawList::SetColor(Vertex* q, Color c) {
  // Rounded half up by hand: the library's rounding call costs more than the rest of the quad.
  // (A NaN reads as 0.)
  auto byte = [](float f) { return static_cast<uint8_t>((f > 0 ? (f < 1 ? f : 1.0f) : 0.0f) * 255.0f + 0.5f); };
  // An input of 0.5 becomes 128, and anything from 1 up becomes 255.
  uint8_t r = byte(c.r), g = byte(c.g), b = byte(c.b), a = byte(c.a);
  for (int i = 0; i < 4; ++i) {
    q[i].r = r;
    q[i].g = g;
    q[i].b = b;
    q[i].a = a;
  }
}

}  // namespace engine
