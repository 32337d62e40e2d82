/*
 * Keeps decoded pictures and uploads them to the graphics device when an id is first asked for.
 * Load looks in one of two caches, smooth or point, and Decode fills it from a PNG file. Each
 * texture remembers the device generation its id came from, so a change of device leads to a new
 * upload from the pixels in memory. White and SoftDot are computed instead of loaded, once each,
 * and stay outside the caches.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/ResourceCache.h"
#include "platform/Resources.h"
#include "platform/render/GraphicsDevice.h"

namespace engine {

Texture::Texture(Image image, bool smooth, std::string name)
    : image_(std::move(image)), smooth_(smooth), name_(std::move(name)) {}

Texture::~Texture() {
  GraphicsDevice& d = Graphics::Device();
  // An id from an earlier device means nothing to the current one, where the same number may
  // belong to another texture.
  if (id_ && generation_ == d.generation()) d.DestroyTexture(id_);
}

uint32_t Texture::DeviceId() const {
  GraphicsDevice& d = Graphics::Device();
  // The generation is compared as well as the id, since an id that is not zero may be left from an
  // earlier device. An empty image uploads nothing and its id stays 0.
  if (generation_ != d.generation() || !id_) {
    id_ = image_.empty() ? 0 : d.CreateTexture(image_.width, image_.height, image_.rgba.data(), smooth_);
    generation_ = d.generation();
  }
  return id_;
}

namespace {
std::shared_ptr<Texture> Decode(std::string_view path, bool smooth, std::string& error) {
  auto file = Resources::Resolve(path, ".png");
  if (!file) {
    error = "Texture \"" + std::string(path) + "\" not found";
    return nullptr;
  }
  Image img;
  std::string why;
  if (!Image::LoadPng(*file, img, &why)) {
    // Drawn as a missing one is (nothing), so a bad picture from outside cannot stop the game.
    // An error, where a missing file is a warning: said here, so the cache adds nothing.
    Log::Error("Texture \"" + std::string(path) + "\": " + why);
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(img), smooth, std::string(path));
}

// One cache per filter, so the same picture may be had both ways.
ResourceCache<Texture>& Cache(bool smooth) {
  static ResourceCache<Texture> smoothCache(
      [](std::string_view path, std::string& error) { return Decode(path, true, error); },
      {.missLevel = LogLevel::Warning});
  static ResourceCache<Texture> pointCache(
      [](std::string_view path, std::string& error) { return Decode(path, false, error); },
      {.missLevel = LogLevel::Warning});
  return smooth ? smoothCache : pointCache;
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath, bool smooth) {
  return Cache(smooth).Get(resourcePath);
}

std::shared_ptr<Texture> Texture::White() {
  static std::shared_ptr<Texture> white = [] {
    Image img{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
    return std::make_shared<Texture>(std::move(img), false, "White");
  }();
  return white;
}

std::shared_ptr<Texture> Texture::SoftDot() {
  static std::shared_ptr<Texture> dot = [] {
    const int n = 32;
    Image img{n, n, std::vector<uint8_t>(n * n * 4, 255)};
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres are mapped to -1..1, so the distance is 0 in the middle and 1 where the
        // circle touches the sides.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float a = mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        // The factor 1.6 keeps the dot opaque out to a distance of 0.375, where a is 0.625; from
        // there it fades to nothing at 1. The corners lie beyond 1 and are clamped to 0.
        img.rgba[(y * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, a * 1.6f)));
      }
    return std::make_shared<Texture>(std::move(img), true, "SoftDot");
  }();
  return dot;
}

// Textures still held elsewhere live on, because ownership is shared.
void Texture::ClearCache() {
  Cache(true).Clear();
  Cache(false).Clear();
}

}  // namespace engine
