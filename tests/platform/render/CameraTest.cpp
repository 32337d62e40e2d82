// Screen, viewport and world conversions of the orthographic camera (no drawing needed).
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

using namespace engine;

namespace {
// Compares x and y only; a difference in z goes unnoticed. The same tolerance serves for world
// units and for pixels.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
}  // namespace

TEST(CameraConversion, ScreenToWorldAndBackAcrossPlacements) {
  struct Case {
    const char* what;
    Vec2 position;
    float rotation, size;
    Rect viewport;
  };
  const Case cases[] = {
      {"centred", {0, 0}, 0, 5, {0, 0, 1, 1}},
      {"moved and zoomed", {12.5f, -7}, 0, 2.25f, {0, 0, 1, 1}},
      {"rotated", {3, 4}, 30, 8, {0, 0, 1, 1}},
      {"right half of the screen", {-1, 2}, 0, 5, {0.5f, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    Scene scene("Cam");
    scene.System<RenderSystem>().SetScreenSize(800, 600);
    GameObject* go = scene.CreateObject("Camera");
    go->transform().SetPosition(c.position);
    go->transform().SetRotation(c.rotation);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    cam->rect = c.viewport;
    // The viewport is a fraction of the screen, while this is in pixels. For the right half of 800
    // by 600 it starts at x = 400 and is 400 wide, so its middle is pixel (600, 300).
    Rect px = cam->pixelRect();
    // The middle of the camera's pixels is the camera's position.
    ExpectNear(cam->ScreenToWorldPoint({px.x + px.width / 2, px.y + px.height / 2, 0}), Vec3(c.position), c.what);
    // The top edge is orthographicSize above it, along the camera's up.
    Vec2 up = Vec2{0, c.size}.Rotated(c.rotation);
    // Screen y grows upwards, so y + height is the top. In the rotated case, (0, 8) turned by 30
    // degrees is about (-4, 6.93), which puts the edge's middle near (-1, 10.93).
    ExpectNear(cam->ScreenToWorldPoint({px.x + px.width / 2, px.y + px.height, 0}), Vec3(c.position + up), c.what);
    // Some of these points lie outside the view, such as (-20, 9) for the centred camera, so the
    // conversions must not clamp.
    for (Vec2 p : {Vec2{0, 0}, Vec2{3.5f, -1.25f}, Vec2{-20, 9}}) {
      Vec3 world(p);
      ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, c.what);
    }
    for (Vec3 s : {Vec3{0, 0}, Vec3{799, 599}, Vec3{123, 456}})
      ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, c.what);
  }
}

TEST(CameraConversion, AspectFollowsTheScreenAndMainPrefersTheTag) {
  Scene scene("Cam");
  scene.MakeActive();
  scene.System<RenderSystem>().SetScreenSize(1000, 500);
  auto* first = scene.CreateObject("A")->AddComponent<Camera>();
  GameObject* tagged = scene.CreateObject("B");
  tagged->tag = "MainCamera";
  auto* second = tagged->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(first->aspect(), 2.0f);
  // The half width is the half height times the aspect: the default orthographicSize has to be 5
  // to give 5 * 2 = 10.
  EXPECT_FLOAT_EQ(first->halfExtents().x, 10.0f);
  EXPECT_EQ(Camera::Main(scene), second);
  // A disabled camera is passed over even with the tag, so the untagged one takes its place.
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), first);
}
