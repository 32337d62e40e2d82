/*
 * Gives render tests a real window and a scene, draws that scene into an image and reads colours
 * back by world position. A test places squares, takes a shot through the camera, then compares
 * the colour at a world point with the one expected, within a tolerance. The scene owns the
 * objects, so the raw pointers handed out last only until teardown.
 */
#pragma once
// A hidden window (offscreen under SDL_VIDEODRIVER=offscreen) and a scene with one camera.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

namespace enginetest {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 160, kH = 90;

  void SetUp() override {
    engine::RegisterRenderClasses();
    engine::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    window = engine::Window::Create(o, &error);
    // A failed assertion here skips the test body, but TearDown still runs, with scene still null.
    ASSERT_TRUE(window) << error;
    scene = std::make_unique<engine::Scene>("RenderTest");
    engine::GameObject* camObj = scene->CreateObject("Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
  }
  void TearDown() override {
    // The scene goes first, so its objects are destroyed while the window still exists.
    scene.reset();
    window.reset();
  }

  // A square of flat colour, side in world units.
  engine::SpriteRenderer* Square(engine::Vec2 at, float side, engine::Color color, int order = 0,
                                 const char* layer = "Default") {
    engine::GameObject* go = scene->CreateObject("Square");
    go->transform().SetPosition(at);
    go->transform().SetLocalScale({side, side, 1});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::WhiteSquare();
    sr->color = color;
    sr->sortingOrder = order;
    sr->sortingLayer = layer;
    return sr;
  }

  engine::Image Shot() { return camera->RenderToImage(kW, kH); }
  // The colour drawn at a world point.
  engine::Color At(const engine::Image& img, engine::Vec2 world) {
    engine::Vec3 s = camera->WorldToScreenPoint(world);
    // Screen y counts up from the bottom and image rows count down from the top: in a shot 90
    // high, y 0.5 reads row 89.
    return img.Pixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Scene> scene;
  engine::Camera* camera = nullptr;
};

inline bool Near(engine::Color a, engine::Color b, float tol = 0.02f) {
  // Each channel is compared by itself, alpha included; 0.02 is about 5 steps of 255.
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
         std::fabs(a.a - b.a) <= tol;
}

}  // namespace enginetest

namespace engine {
inline std::ostream& operator<<(std::ostream& o, const Color& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine
