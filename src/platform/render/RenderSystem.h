#pragma once
// Draws every enabled camera of a scene each frame, in rising depth: masks into the stencil
// first, then the renderers the camera sees, sorted by sorting layer and order (ties keep the
// order they were enabled in), batched into as few draw calls as the materials allow.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/render/Bloom.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"

namespace engine {

class Camera;
class Renderer;
class RenderTexture;

class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene);
  ~RenderSystem() override;
  void Draw() override;

  // Screen size used without a window (headless); a live window's drawable size wins.
  void SetScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;

  // Off by default only where nothing should reach the window (tests may turn drawing off).
  bool drawEveryFrame = true;

  Camera* mainCamera() const;
  const std::vector<Handle<Camera>>& cameras() const { return cameras_; }

  // Draws one camera now into its target (its texture, else the window).
  void RenderCamera(Camera& camera);

  // The glow over the whole view. While enabled the cameras that draw to the window draw into
  // a picture of the window's size first; while off nothing extra is made or drawn.
  void SetBloom(const BloomSettings& settings);
  const BloomSettings& bloom() const { return bloom_; }
  // Adds the glow to a finished picture in place (pictures taken of a camera look like the
  // window); nothing when bloom is off.
  void ApplyBloom(RenderTexture& picture);

  // Device figures of the last Draw (all cameras) and of the last RenderCamera.
  const DeviceStats& frameStats() const { return frameStats_; }
  const DeviceStats& cameraStats() const { return cameraStats_; }

  void AddRenderer(Renderer& r);
  void RemoveRenderer(Renderer& r);
  void AddCamera(Camera& c);
  void RemoveCamera(Camera& c);
  size_t rendererCount() const { return renderers_.size(); }

 private:
  Scene& scene_;
  int width_ = 1280, height_ = 720;
  std::vector<Handle<Renderer>> renderers_;
  std::vector<Handle<Camera>> cameras_;
  std::vector<Renderer*> visible_, masks_;  // visible_ is in draw order
  // The last camera's draw order, kept while the renderers it saw and their sort keys stay the
  // same: a settled frame sorts nothing.
  struct Keyed {
    uint64_t key;
    Renderer* renderer;
    bool operator==(const Keyed&) const = default;
  };
  std::vector<Keyed> keyed_, lastKeyed_;
  uint64_t sortedFor_ = 0;  // the camera the kept order belongs to
  DrawList list_;
  DeviceStats frameStats_, cameraStats_;
  BloomSettings bloom_;
  BloomPass bloomPass_;
  std::unique_ptr<RenderTexture> frame_;  // the window's picture while bloom is on
  uint32_t windowTarget_ = 0;             // where cameras without a texture draw: 0, or frame_
};

}  // namespace engine
