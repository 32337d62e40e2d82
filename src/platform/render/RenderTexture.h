#pragma once
// An off-screen colour + stencil target a camera can draw into, read back as an image.
#include <memory>

#include "platform/render/Image.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height, bool smooth = false);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Device target for the current device, made on first use.
  uint32_t DeviceTarget();
  // Its colour texture on the current device, to sample in a later pass.
  uint32_t DeviceTexture();
  // The pixels as drawn, rows from the top. Empty pixels on the null device.
  Image ReadPixels();

 private:
  int width_, height_;
  bool smooth_;
  uint32_t target_ = 0, texture_ = 0, generation_ = 0;
};

}  // namespace engine
