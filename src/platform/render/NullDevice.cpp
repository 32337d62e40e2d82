/*
 * Provides a device that draws nothing but still hands out handles and counts draws, and keeps
 * track of the device in use. Device falls back to one null device until SetDevice installs
 * another, so callers get a usable reference either way.
 */
#include "platform/render/GraphicsDevice.h"

namespace engine {
namespace {

class NullDevice final : public GraphicsDevice {
 public:
  NullDevice() { generation_ = Graphics::NextGeneration(); }
  bool IsNull() const override { return true; }
  // Handles start at 1, and textures and targets share the counter, so their numbers do not clash.
  uint32_t CreateTexture(int, int, const uint8_t*, bool) override { return ++next_; }
  void DestroyTexture(uint32_t) override {}
  uint32_t CreateTarget(int, int, uint32_t& tex, bool) override {
    tex = ++next_;
    return ++next_;
  }
  void DestroyTarget(uint32_t, uint32_t) override {}
  void BindTarget(uint32_t) override {}
  void SetViewport(int, int, int, int) override {}
  void Clear(Color) override {}
  void Draw(const DrawCommand&, const Vertex*, size_t quadCount) override {
    ++stats.drawCalls;
    stats.quads += static_cast<int>(quadCount);
  }
  bool ReadPixels(int, int, int w, int h, std::vector<uint8_t>& out) override {
    // Even on failure the buffer has its full size: 2 x 2 gives 16 zero bytes.
    out.assign(static_cast<size_t>(w) * h * 4, 0);
    return false;
  }

 private:
  uint32_t next_ = 0;
};

GraphicsDevice*& current() {
  static GraphicsDevice* d = nullptr;
  return d;
}

}  // namespace

std::unique_ptr<GraphicsDevice> CreateNullDevice() { return std::make_unique<NullDevice>(); }

uint32_t Graphics::NextGeneration() {
  static uint32_t g = 0;
  return ++g;
}

GraphicsDevice& Graphics::Device() {
  // Never destroyed: cached textures may ask for the device while statics go away at exit.
  static GraphicsDevice* null = CreateNullDevice().release();
  return current() ? *current() : *null;
}

// Only the pointer is kept, so the caller must clear it with null before destroying the device.
void Graphics::SetDevice(GraphicsDevice* device) { current() = device; }

}  // namespace engine
