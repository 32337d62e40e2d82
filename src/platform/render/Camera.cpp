/*
 * Converts points between screen, viewport and world space for an orthographic view, and draws a
 * camera into an image on request. The conversions form a chain: TargetSize gives the target's
 * size in pixels, pixelRect cuts out the camera's share, and aspect and halfExtents turn that into
 * world units. ViewProjection uses the same extents, so its matrix agrees with the point
 * conversions. A camera registers with the scene's RenderSystem when enabled and leaves it when
 * disabled.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(Camera)

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.Member("orthographicSize", &Camera::orthographicSize);
  c.Member("backgroundColor", &Camera::backgroundColor);
  c.Member("cullingMask", &Camera::cullingMask);
  c.Member("rect", &Camera::rect);
  c.Member("depth", &Camera::depth);
}

Camera* Camera::Main(const Scene& scene) {
  RenderSystem* rs = scene.FindSystem<RenderSystem>();
  return rs ? rs->mainCamera() : nullptr;
}

void Camera::TargetSize(float& w, float& h) const {
  // The texture wins over the window; RenderToImage relies on this to make the aspect follow its
  // image.
  if (targetTexture) {
    w = static_cast<float>(targetTexture->width());
    h = static_cast<float>(targetTexture->height());
    return;
  }
  RenderSystem* rs = scene().FindSystem<RenderSystem>();
  w = rs ? static_cast<float>(rs->screenWidth()) : 1280.0f;
  h = rs ? static_cast<float>(rs->screenHeight()) : 720.0f;
}

Rect Camera::pixelRect() const {
  float w, h;
  TargetSize(w, h);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec2 half = halfExtents();
  // Maps 0..1 to -1..1 before scaling: at size 5 on a full 1280 x 720 target, x = 0.75 gives 0.5 *
  // 8.89, about 4.44 units from the centre before rotation.
  Vec2 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y};
  const Transform& t = transform();
  Vec2 w = t.position().xy() + local.Rotated(t.rotation());
  return {w.x, w.y, t.position().z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec2 half = halfExtents();
  const Transform& t = transform();
  Vec2 local = (world.xy() - t.position().xy()).Rotated(-t.rotation());
  return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, world.z - t.position().z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  // A viewport without width or height gives 0 instead of dividing by zero. With rect.x and
  // rect.width 0.5 on a 1280-pixel target, screen x 960 gives (960 - 640) / 640 = 0.5.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

void Camera::ViewProjection(float m[16]) const {
  Vec2 half = halfExtents();
  const Transform& t = transform();
  Vec2 p = t.position().xy();
  float r = -t.rotation() * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  for (int i = 0; i < 16; ++i) m[i] = 0;
  // The steps of WorldToViewportPoint as one matrix: move by -p, turn by minus the camera's angle,
  // divide by the half extents. The view's edges land on -1 and 1.
  m[0] = c / half.x;
  m[1] = s / half.y;
  m[4] = -s / half.x;
  m[5] = c / half.y;
  m[10] = 1;
  m[12] = (-c * p.x + s * p.y) / half.x;
  m[13] = (-s * p.x - c * p.y) / half.y;
  m[15] = 1;
}

Image Camera::RenderToImage(int width, int height) {
  // The scratch target outlives the call, so repeated images of one size share it.
  if (!scratch_ || scratch_->width() != width || scratch_->height() != height)
    scratch_ = std::make_shared<RenderTexture>(width, height);
  auto saved = targetTexture;
  targetTexture = scratch_;
  RenderSystem& rs = scene().System<RenderSystem>();
  rs.RenderCamera(*this);
  rs.ApplyBloom(*scratch_);
  Image img = scratch_->ReadPixels();
  targetTexture = saved;
  if (Graphics::Device().IsNull()) {
    // Nothing is drawn without a device; the picture is the plain background.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
      // Clamped before scaling so the byte cannot wrap: 0.19 gives 48.45, stored as 48.
      img.rgba[i] = static_cast<uint8_t>(std::lround(mathf::Clamp01(backgroundColor.r) * 255));
      img.rgba[i + 1] = static_cast<uint8_t>(std::lround(mathf::Clamp01(backgroundColor.g) * 255));
      img.rgba[i + 2] = static_cast<uint8_t>(std::lround(mathf::Clamp01(backgroundColor.b) * 255));
      img.rgba[i + 3] = 255;
    }
  }
  return img;
}

void Camera::OnEnable() { scene().System<RenderSystem>().AddCamera(*this); }
void Camera::OnDisable() {
  if (auto* rs = scene().FindSystem<RenderSystem>()) rs->RemoveCamera(*this);
}

}  // namespace engine
