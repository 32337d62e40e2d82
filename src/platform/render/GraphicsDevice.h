#pragma once
// The drawing back end. Everything above it (batching, sorting, cameras) is the same with or
// without a GPU: the GL device draws, the null device only counts, so logic tests and headless
// scenarios run with no context at all.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Shader;
class MaterialPropertyBlock;

// One corner of a quad, in world space. Colour is per vertex so tinted sprites still batch.
struct Vertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

enum class StencilMode : uint8_t { None, WriteMask, InsideMask, OutsideMask };

// Alpha blends over what is there; additive adds light to it (flames, flashes, glows), so
// overlapping particles brighten towards white instead of piling up into an opaque blot.
// Replace writes the colour as it is (full-screen passes into a picture of their own).
enum class BlendMode : uint8_t { Alpha, Additive, Replace };

struct DrawCommand {
  const Shader* shader = nullptr;
  uint32_t texture = 0;                              // device texture for _MainTex
  const MaterialPropertyBlock* materialValues = nullptr;  // the material's own values
  const MaterialPropertyBlock* rendererValues = nullptr;  // per-renderer overrides
  StencilMode stencil = StencilMode::None;
  BlendMode blend = BlendMode::Alpha;
  const float* viewProjection = nullptr;  // column-major 4x4
};

struct DeviceStats {
  int drawCalls = 0;
  int quads = 0;
  void Reset() { *this = {}; }
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual bool IsNull() const = 0;
  // Bumped for every new context, so textures and shaders made for an older one re-upload.
  uint32_t generation() const { return generation_; }

  virtual uint32_t CreateTexture(int w, int h, const uint8_t* rgba, bool smooth) = 0;
  virtual void DestroyTexture(uint32_t id) = 0;
  // An off-screen colour + stencil target; returns the target id, colour texture in outTexture
  // (sampled smoothly when smooth, else nearest).
  virtual uint32_t CreateTarget(int w, int h, uint32_t& outTexture, bool smooth = false) = 0;
  virtual void DestroyTarget(uint32_t target, uint32_t texture) = 0;
  // Target 0 is the window's own framebuffer.
  virtual void BindTarget(uint32_t target) = 0;
  virtual void SetViewport(int x, int y, int w, int h) = 0;
  virtual void Clear(Color color) = 0;  // colour and stencil inside the viewport
  virtual void Draw(const DrawCommand& cmd, const Vertex* quads, size_t quadCount) = 0;
  // Bottom-up rows of RGBA from the bound target.
  virtual bool ReadPixels(int x, int y, int w, int h, std::vector<uint8_t>& out) = 0;

  DeviceStats stats;

 protected:
  uint32_t generation_ = 0;
};

class Graphics {
 public:
  // The GL device while a window's context lives, the null device otherwise.
  static GraphicsDevice& Device();
  static void SetDevice(GraphicsDevice* device);  // null restores the null device
  static uint32_t NextGeneration();
};

std::unique_ptr<GraphicsDevice> CreateNullDevice();
// Needs a current GL 3.3 core or GLES 3.0 context.
std::unique_ptr<GraphicsDevice> CreateGlDevice(bool gles, std::string* error = nullptr);

}  // namespace engine
