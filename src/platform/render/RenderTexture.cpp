/*
 * Makes its device target on first use and notes the device generation it came from. When the
 * generation has changed, the old ids are dropped and a new target is made.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/render/GraphicsDevice.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, bool smooth)
    : width_(std::max(1, width)), height_(std::max(1, height)), smooth_(smooth) {}

RenderTexture::~RenderTexture() {
  GraphicsDevice& d = Graphics::Device();
  // Ids from another generation are not passed to the current device, where they could name
  // something else.
  if (target_ && generation_ == d.generation()) d.DestroyTarget(target_, texture_);
}

uint32_t RenderTexture::DeviceTarget() {
  GraphicsDevice& d = Graphics::Device();
  if (!target_ || generation_ != d.generation()) {
    target_ = d.CreateTarget(width_, height_, texture_, smooth_);
    generation_ = d.generation();
  }
  return target_;
}

uint32_t RenderTexture::DeviceTexture() {
  // Called first because it is what fills in texture_.
  DeviceTarget();
  return texture_;
}

Image RenderTexture::ReadPixels() {
  GraphicsDevice& d = Graphics::Device();
  Image img{width_, height_, {}};
  d.BindTarget(DeviceTarget());
  std::vector<uint8_t> bottomUp;
  d.ReadPixels(0, 0, width_, height_, bottomUp);
  d.BindTarget(0);
  img.rgba.resize(bottomUp.size());
  size_t row = static_cast<size_t>(width_) * 4;
  // Flips the rows: with height 3, row 0 is copied from row 2.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&img.rgba[y * row], &bottomUp[(height_ - 1 - y) * row], row);
  return img;
}

}  // namespace engine
