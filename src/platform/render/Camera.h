#pragma once
// An orthographic camera looking down -z at the plane. Screen points are in pixels from the
// bottom-left corner of the window (or of the target image); viewport points run 0..1.
#include <memory>

#include "platform/ComponentClass.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
  SANDBOX_COMPONENT(Camera)
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int cullingMask = -1;        // bit per object layer; -1 draws everything
  Rect rect{0, 0, 1, 1};       // viewport in 0..1 of the target
  float depth = 0;             // cameras draw in rising depth
  std::shared_ptr<RenderTexture> targetTexture;  // null draws to the window

  // The camera tagged "MainCamera" in the scene, else its first enabled camera.
  static Camera* Main(const Scene& scene);

  Rect pixelRect() const;
  float aspect() const;
  bool Sees(int layer) const { return (static_cast<uint32_t>(cullingMask) >> layer) & 1u; }

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // Half extents of the view in world units.
  Vec2 halfExtents() const;

  // Column-major world-to-clip matrix.
  void ViewProjection(float out[16]) const;

  // Draws this camera now into an off-screen image of the given size (thumbnails, screenshots).
  Image RenderToImage(int width, int height);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Size of what the camera draws into, for the conversions above.
  void TargetSize(float& w, float& h) const;
  std::shared_ptr<RenderTexture> scratch_;
};

}  // namespace engine
