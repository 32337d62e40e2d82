#pragma once
// A picture on the device. The pixels stay in memory as well, so a new context (a second
// window, a test after a test) uploads again instead of drawing with a dead id.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace engine {

class Texture {
 public:
  explicit Texture(Image image, bool smooth = true, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  const std::string& name() const { return name_; }
  bool smooth() const { return smooth_; }

  // The device id, uploading on first use for the current device.
  uint32_t DeviceId() const;

  // content/<path>.png, cached. Null (logged) when missing or unreadable.
  static std::shared_ptr<Texture> Load(std::string_view resourcePath, bool smooth = true);
  static std::shared_ptr<Texture> White();
  // A soft round dot, the default look of particles.
  static std::shared_ptr<Texture> SoftDot();
  static void ClearCache();

 private:
  Image image_;
  bool smooth_;
  std::string name_;
  mutable uint32_t id_ = 0;
  mutable uint32_t generation_ = 0;
};

}  // namespace engine
