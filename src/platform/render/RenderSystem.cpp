/*
 * Keeps the scene's renderers and cameras as handles and turns them into device draws. Draw()
 * orders the active cameras by depth and passes each to RenderCamera(), which picks a target,
 * gathers and sorts the renderers that camera sees, then lets them fill the shared draw list. With
 * bloom on, Draw() points windowTarget_ at frame_ for the length of the camera loop and then runs
 * the bloom pass from that picture to target 0.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene) : scene_(scene) {}
RenderSystem::~RenderSystem() = default;

// Switching bloom off frees the picture and the pass's resources at once. Switching it on
// allocates nothing here, since Draw() makes the picture when it first needs it.
void RenderSystem::SetBloom(const BloomSettings& settings) {
  bloom_ = settings;
  if (!bloom_.enabled) {
    frame_.reset();
    bloomPass_.Release();
  }
}

void RenderSystem::ApplyBloom(RenderTexture& picture) {
  if (!bloom_.enabled || Graphics::Device().IsNull()) return;
  bloomPass_.Apply(picture.DeviceTexture(), picture.width(), picture.height(), picture.DeviceTarget(), false, bloom_);
}

void RenderSystem::SetScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

int RenderSystem::screenWidth() const {
  Window* w = Window::Main();
  return w ? std::max(1, w->drawableWidth()) : width_;
}
int RenderSystem::screenHeight() const {
  Window* w = Window::Main();
  return w ? std::max(1, w->drawableHeight()) : height_;
}

void RenderSystem::AddRenderer(Renderer& r) {
  Handle<Renderer> h(&r);
  // The search keeps a renderer from being listed, and so drawn, twice. Appending matters too:
  // list order settles ties in the draw sort.
  if (std::find(renderers_.begin(), renderers_.end(), h) == renderers_.end()) renderers_.push_back(h);
}
void RenderSystem::RemoveRenderer(Renderer& r) {
  Handle<Renderer> h(&r);
  std::erase(renderers_, h);
}
void RenderSystem::AddCamera(Camera& c) {
  Handle<Camera> h(&c);
  if (std::find(cameras_.begin(), cameras_.end(), h) == cameras_.end()) cameras_.push_back(h);
}
void RenderSystem::RemoveCamera(Camera& c) {
  Handle<Camera> h(&c);
  std::erase(cameras_, h);
}

// An active camera tagged MainCamera wins at once; failing that, the first active one in the list
// does. Null when no camera is active.
Camera* RenderSystem::mainCamera() const {
  Camera* first = nullptr;
  for (auto& h : cameras_) {
    Camera* c = h.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void RenderSystem::Draw() {
  if (!drawEveryFrame) return;
  // Dead handles must go first, because the loop below dereferences each handle without a check.
  std::erase_if(cameras_, [](auto& h) { return !h; });
  std::vector<Camera*> order;
  for (auto& h : cameras_)
    if (h->isActiveAndEnabled()) order.push_back(h.Get());
  std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  DeviceStats total;
  GraphicsDevice& device = Graphics::Device();
  const bool glow = bloom_.enabled && !device.IsNull() && !order.empty();
  if (glow) {
    int w = screenWidth(), h = screenHeight();
    // The picture is kept between frames and remade only when the screen size changes.
    if (!frame_ || frame_->width() != w || frame_->height() != h) frame_ = std::make_unique<RenderTexture>(w, h);
    windowTarget_ = frame_->DeviceTarget();
  }
  DeviceStats before = device.stats;
  for (Camera* c : order) RenderCamera(*c);
  // Back to 0, so that a RenderCamera() call outside Draw() reaches the window and not the bloom
  // picture.
  windowTarget_ = 0;
  if (glow) bloomPass_.Apply(frame_->DeviceTexture(), frame_->width(), frame_->height(), 0, true, bloom_);
  // The device's counters keep running, so the frame's figures are differences. They are read
  // after the bloom pass and include whatever it adds.
  total.drawCalls = device.stats.drawCalls - before.drawCalls;
  total.quads = device.stats.quads - before.quads;
  frameStats_ = total;
}

void RenderSystem::RenderCamera(Camera& camera) {
  GraphicsDevice& device = Graphics::Device();
  DeviceStats before = device.stats;

  float w, h;
  uint32_t target = windowTarget_;
  if (camera.targetTexture) {
    target = camera.targetTexture->DeviceTarget();
    w = static_cast<float>(camera.targetTexture->width());
    h = static_cast<float>(camera.targetTexture->height());
  } else {
    w = static_cast<float>(screenWidth());
    h = static_cast<float>(screenHeight());
  }
  device.BindTarget(target);
  Rect r = camera.rect;
  // The camera's rect is a fraction of the target: x 0.5 and width 0.5 on a 1280 pixel wide target
  // give a viewport from 640, 640 wide.
  device.SetViewport(static_cast<int>(r.x * w), static_cast<int>(r.y * h), static_cast<int>(r.width * w),
                     static_cast<int>(r.height * h));
  device.Clear(camera.backgroundColor);

  masks_.clear();
  keyed_.clear();
  // One pass: the gone are dropped as the rest are looked at.
  size_t kept = 0;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* rd = renderers_[i].Get();
    if (!rd) continue;
    // Live handles slide down over dead ones without changing their relative order, which the
    // tie-break relies on.
    if (kept != i) renderers_[kept] = renderers_[i];
    ++kept;
    if (!rd->isActiveAndEnabled() || !camera.Sees(rd->gameObject().layer)) continue;
    if (rd->isMask()) {
      masks_.push_back(rd);
      continue;
    }
    // Sorting layer, then order; ties keep the order they were enabled in (the sort is stable).
    const auto layer = static_cast<uint32_t>(rd->sortingLayerIndex());
    // Flipping the top bit makes negative orders sort below positive ones: -1 becomes 0x7FFFFFFF,
    // 0 becomes 0x80000000 and 1 becomes 0x80000001.
    const auto order = static_cast<uint32_t>(rd->sortingOrder) ^ 0x80000000u;  // signed order, unsigned key
    keyed_.push_back({uint64_t{layer} << 32 | order, rd});
  }
  renderers_.resize(kept);
  // The comparison is between unsorted lists, so the copy has to be taken before the sort. Equal
  // lists mean visible_ holds just the pointers gathered in this pass, so reusing it is sound. Two
  // cameras drawn in turn change sortedFor_ each time and sort again.
  if (sortedFor_ != camera.InstanceId() || keyed_ != lastKeyed_) {
    lastKeyed_ = keyed_;
    sortedFor_ = camera.InstanceId();
    std::stable_sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    visible_.clear();
    for (const Keyed& k : keyed_) visible_.push_back(k.renderer);
  }

  float vp[16];
  camera.ViewProjection(vp);
  list_.Begin(device, vp);
  {
    Vec2 half = camera.halfExtents();
    Vec2 c = camera.transform().position().xy();
    float rot = camera.transform().rotation();
    Vec2 a = Vec2{half.x, half.y}.Rotated(rot), b = Vec2{half.x, -half.y}.Rotated(rot);
    // Bounds of the rotated view, taken from two neighbouring corners as the other two mirror
    // them. Half extents of 8 by 4.5 turned by 90 degrees give 4.5 by 8.
    Vec2 ext{std::max(std::fabs(a.x), std::fabs(b.x)), std::max(std::fabs(a.y), std::fabs(b.y))};
    list_.SetView(c - ext, c + ext);
  }
  for (Renderer* m : masks_) m->Render(list_);
  for (Renderer* rd : visible_) rd->Render(list_);
  // What is still batched has to be drawn before the target is unbound below.
  list_.Flush();
  device.BindTarget(0);

  cameraStats_.drawCalls = device.stats.drawCalls - before.drawCalls;
  cameraStats_.quads = device.stats.quads - before.quads;
}

}  // namespace engine
