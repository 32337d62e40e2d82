/*
 * Loads sprites by resource path, combining a picture with optional settings from a JSON file of
 * the same name, and reads and writes sprite members as that path. Load goes through one cache
 * whose maker function is Make, so the settings are read and the texture fetched there. The
 * constructor turns the pixel rectangle into texture coordinates, which drawing later takes as
 * they are.
 */
#include "platform/render/Sprite.h"

#include "platform/Log.h"
#include "platform/ResourceCache.h"
#include "platform/Resources.h"
#include "platform/render/Texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      name_(std::move(name)) {
  // With no texture, or one without size, the coordinates keep the defaults from the class, and
  // nothing is divided by zero.
  if (texture_ && texture_->width() > 0 && texture_->height() > 0) {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // Image rows are stored from the top, and the first row lands at v = 0.
    u0_ = rect_.x / w;
    u1_ = (rect_.x + rect_.width) / w;
    // In a picture 64 pixels high, a rect with y 0 and height 16 gives v1 = 0 at its top and v0 =
    // 0.25 at its bottom.
    v1_ = rect_.y / h;
    v0_ = (rect_.y + rect_.height) / h;
  }
}

namespace {
// A missing picture has been logged by the texture: a sprite miss adds nothing.
std::shared_ptr<Sprite> Make(std::string_view resourcePath, std::string&) {
  std::string path(resourcePath);
  float ppu = Sprite::kDefaultPixelsPerUnit;  // the game's art is drawn at 64 pixels per world unit
  Vec2 pivot{0.5f, 0.5f};
  bool smooth = true;
  Rect rect{};
  bool hasRect = false;
  if (Resources::Resolve(resourcePath, ".json")) {
    std::string error;
    if (const Value* meta = Resources::LoadJson(resourcePath, &error); meta && meta->IsObject()) {
      if (const Value* v = meta->Find("pixelsPerUnit"); v && v->IsNumber()) ppu = static_cast<float>(v->AsDouble());
      if (const Value* v = meta->Find("pivot"); v && !MemberTraits<Vec2>::Read(*v, pivot, error))
        Log::Warning("Sprite \"" + path + "\" pivot: " + error);
      // A rect that fails to read leaves hasRect false, so the sprite covers the whole picture.
      if (const Value* v = meta->Find("rect")) hasRect = MemberTraits<Rect>::Read(*v, rect, error);
      if (const Value* v = meta->Find("filter"); v && v->IsString()) smooth = v->AsString() != "point";
    } else {
      Log::Warning("Sprite \"" + path + "\" settings: " + error);
    }
  }
  auto tex = Texture::Load(resourcePath, smooth);
  if (!tex) return nullptr;
  if (!hasRect) rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  return std::make_shared<Sprite>(tex, rect, pivot, ppu, path);
}

ResourceCache<Sprite>& Cache() {
  static ResourceCache<Sprite> cache(Make, {.missLevel = LogLevel::Warning});
  return cache;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) { return Cache().Get(resourcePath); }

std::shared_ptr<Sprite> Sprite::WhiteSquare() {
  // Four pixels at 4 pixels per unit make a side of exactly one world unit.
  static auto s = std::make_shared<Sprite>(Texture::White(), Rect{0, 0, 4, 4}, Vec2{0.5f, 0.5f}, 4.0f, "");
  return s;
}

void Sprite::ClearCache() { Cache().Clear(); }

Value MemberTraits<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& s) {
  return s && !s->name().empty() ? Value(s->name()) : Value();
}

bool MemberTraits<std::shared_ptr<Sprite>>::Read(const Value& v, std::shared_ptr<Sprite>& out, std::string& error) {
  return ReadResourcePath(v, out, error, "sprite", [](const std::string& path, std::string& why) {
    auto s = Sprite::Load(path);
    if (!s) why = "no sprite \"" + path + "\"";
    return s;
  });
}

}  // namespace engine
