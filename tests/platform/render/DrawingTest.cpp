// What reaches the pixels: placement by the camera, sorting, masks, lines, poses, pictures.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "platform/render/DrawList.h"
#include "platform/render/DrawPose.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/RenderFixture.h"

using namespace engine;
using enginetest::Near;

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
}

class Drawing : public enginetest::RenderFixture {};

TEST_F(Drawing, SpriteLandsWhereTheCameraSaysAndNowhereElse) {
  camera->transform().SetPosition(Vec2{10, -4});  // away from the origin, so a wrong matrix shows
  camera->orthographicSize = 3;
  Square({12, -3}, 1.0f, kRed);
  Image img = Shot();
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  EXPECT_TRUE(Near(At(img, {12, -3}), kRed)) << At(img, {12, -3});
  EXPECT_TRUE(Near(At(img, {12.4f, -2.6f}), kRed));
  EXPECT_TRUE(Near(At(img, {12.7f, -3}), kBlue));
  EXPECT_TRUE(Near(At(img, {10, -4}), kBlue));
  // Top-left pixel of the picture is the top-left of the view.
  EXPECT_TRUE(Near(img.Pixel(0, 0), kBlue));
}

TEST_F(Drawing, FlipMirrorsAroundThePivot) {
  // An off-centre pivot: flipping moves the sprite to the other side of its object.
  auto tex = Sprite::WhiteSquare()->texture();
  auto sprite = std::make_shared<Sprite>(tex, Rect{0, 0, 4, 4}, Vec2{0, 0.5f}, 4.0f);
  auto* sr = Square({0, 0}, 1.0f, kRed);
  sr->sprite = sprite;
  Image plain = Shot();
  EXPECT_TRUE(Near(At(plain, {0.5f, 0}), kRed));
  EXPECT_TRUE(Near(At(plain, {-0.5f, 0}), kBlue));
  sr->flipX = true;
  Image flipped = Shot();
  EXPECT_TRUE(Near(At(flipped, {-0.5f, 0}), kRed));
  EXPECT_TRUE(Near(At(flipped, {0.5f, 0}), kBlue));
}

TEST_F(Drawing, SortingLayerThenOrderDecidesWhatIsOnTop) {
  struct Case {
    const char* redLayer;
    int redOrder;
    const char* greenLayer;
    int greenOrder;
    bool redOnTop;
  };
  const Case cases[] = {
      {"Default", 1, "Default", 0, true},
      {"Default", 0, "Default", 1, false},
      {"Background", 100, "Default", 0, false},  // layer beats order
      {"Top", -5, "Foreground", 50, true},
      {"Foreground", 0, "Default", 0, true},
  };
  for (const Case& c : cases) {
    scene = std::make_unique<Scene>("Sort");
    GameObject* camObj = scene->CreateObject("Camera");
    camera = camObj->AddComponent<Camera>();
    camera->backgroundColor = kBlue;
    // Green is made after red, so without sorting it would always win.
    Square({0, 0}, 2, kRed, c.redOrder, c.redLayer);
    Square({0, 0}, 2, kGreen, c.greenOrder, c.greenLayer);
    Image img = Shot();
    EXPECT_TRUE(Near(At(img, {0, 0}), c.redOnTop ? kRed : kGreen))
        << c.redLayer << "/" << c.redOrder << " vs " << c.greenLayer << "/" << c.greenOrder;
  }
}

// The draw order is kept between frames while nothing changes: a change of order or layer, or a
// renderer turned off and on again, must show in the next frame.
TEST_F(Drawing, ChangedSortingShowsInTheNextFrame) {
  auto* red = Square({0, 0}, 2, kRed, 1);
  auto* green = Square({0, 0}, 2, kGreen, 0);
  ASSERT_TRUE(Near(At(Shot(), {0, 0}), kRed));
  ASSERT_TRUE(Near(At(Shot(), {0, 0}), kRed)) << "the kept order";
  red->sortingOrder = -1;
  EXPECT_TRUE(Near(At(Shot(), {0, 0}), kGreen)) << "order lowered";
  red->sortingLayer = "Foreground";
  EXPECT_TRUE(Near(At(Shot(), {0, 0}), kRed)) << "layer raised";
  red->sortingLayer = "Default";
  red->sortingOrder = 0;
  EXPECT_TRUE(Near(At(Shot(), {0, 0}), kGreen)) << "a tie: the later enabled is on top";
  green->SetEnabled(false);
  green->SetEnabled(true);
  EXPECT_TRUE(Near(At(Shot(), {0, 0}), kGreen)) << "enabled again: still the later";
  red->SetEnabled(false);
  red->SetEnabled(true);
  EXPECT_TRUE(Near(At(Shot(), {0, 0}), kRed)) << "now red is the later";
}

TEST(DrawListColor, ChannelsRoundToTheNearestByteAndClamp) {
  struct Case {
    float value;
    uint8_t byte;
  };
  const Case cases[] = {{0, 0},     {1, 255}, {0.5f, 128}, {0.499f, 127},  {1.0f / 255, 1},
                        {-0.5f, 0}, {2, 255}, {NAN, 0},    {0.998f, 254}, {0.999f, 255}};
  for (const Case& c : cases) {
    Vertex q[4] = {};
    DrawList::SetColor(q, Color{c.value, 0, 1, c.value});
    for (const Vertex& v : q) {
      EXPECT_EQ(v.r, c.byte) << c.value;
      EXPECT_EQ(v.a, c.byte) << c.value;
      EXPECT_EQ(v.b, 255);
    }
  }
}

TEST_F(Drawing, MaskShowsInsideRenderersOnlyInsideAndOutsideOnesOnlyOutside) {
  GameObject* m = scene->CreateObject("Mask");
  m->transform().SetPosition(Vec2{-1, 0});
  m->transform().SetLocalScale({2, 2, 1});
  m->AddComponent<SpriteMask>()->sprite = Sprite::WhiteSquare();  // covers x in [-2, 0]
  auto* inside = Square({-1, 0}, 6, kRed, 0);
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto* outside = Square({2, 0}, 6, kGreen, -1);  // below red, so it shows only where red is hidden
  outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  Image img = Shot();
  EXPECT_TRUE(Near(At(img, {-1, 0}), kRed));         // in the mask: red
  EXPECT_TRUE(Near(At(img, {-3, 0}), kBlue));        // red's square, outside the mask: hidden
  EXPECT_TRUE(Near(At(img, {1, 0}), kGreen));        // green outside the mask
  EXPECT_TRUE(Near(At(img, {-0.5f, 0.5f}), kRed));   // green is hidden inside the mask
}

TEST_F(Drawing, LineCoversItsWidthAlongItsPoints) {
  GameObject* go = scene->CreateObject("Line");
  auto* line = go->AddComponent<LineRenderer>();
  line->points = {{-3, 0}, {0, 0}, {0, 3}};  // an L with a corner
  line->SetWidth(0.5f);
  line->SetColor(kWhite);
  Image img = Shot();
  EXPECT_TRUE(Near(At(img, {-2, 0}), kWhite));
  EXPECT_TRUE(Near(At(img, {-2, 0.2f}), kWhite));
  EXPECT_TRUE(Near(At(img, {-2, 0.45f}), kBlue));
  EXPECT_TRUE(Near(At(img, {0, 2}), kWhite));
  EXPECT_TRUE(Near(At(img, {0.2f, 0.2f}), kWhite));  // the mitred corner is filled
  EXPECT_TRUE(Near(At(img, {-3.5f, 0}), kBlue));     // nothing past the ends
  EXPECT_TRUE(Near(At(img, {2, 2}), kBlue));
}

TEST_F(Drawing, CullingMaskAndInactiveObjectsKeepRenderersOut) {
  auto* hidden = Square({-2, 0}, 1, kRed);
  hidden->gameObject().layer = 3;
  auto* off = Square({2, 0}, 1, kRed);
  off->gameObject().SetActive(false);
  camera->cullingMask = ~(1 << 3);
  Image img = Shot();
  EXPECT_TRUE(Near(At(img, {-2, 0}), kBlue));
  EXPECT_TRUE(Near(At(img, {2, 0}), kBlue));
  off->gameObject().SetActive(true);
  camera->cullingMask = -1;
  img = Shot();
  EXPECT_TRUE(Near(At(img, {-2, 0}), kRed));
  EXPECT_TRUE(Near(At(img, {2, 0}), kRed));
}

namespace {
// Stands in for a body that is drawn between two physics steps.
class FakeBody : public Component, public DrawPoseProvider {
  SANDBOX_COMPONENT(FakeBody)
 public:
  Vec2 pose{0, 0};
  bool active = true;
  bool GetDrawPose(Vec2& position, float& rotation) const override {
    position = pose;
    rotation = 0;
    return active;
  }
};
SANDBOX_DEFINE_COMPONENT(FakeBody)
void FakeBody::Describe(ClassBuilder<FakeBody>&) {}
}  // namespace

TEST_F(Drawing, RenderersUnderAPoseProviderDrawAtItsPose) {
  GameObject* body = scene->CreateObject("Body");
  body->transform().SetPosition(Vec2{-2, 0});
  auto* provider = body->AddComponent<FakeBody>();
  provider->pose = {2, 1};
  auto* child = Square({-2, -1}, 0.5f, kRed);  // one unit below the body
  child->gameObject().transform().SetParent(&body->transform());
  Image img = Shot();
  EXPECT_TRUE(Near(At(img, {2, 0}), kRed)) << At(img, {2, 0});
  EXPECT_TRUE(Near(At(img, {-2, -1}), kBlue));
  provider->active = false;
  img = Shot();
  EXPECT_TRUE(Near(At(img, {-2, -1}), kRed));
}

TEST_F(Drawing, ScreenshotIsAReadablePngOfTheView) {
  Square({0, 0}, 2, kRed);
  auto file = std::filesystem::temp_directory_path() / ("shot-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(WriteScreenshot(*scene, file, &error)) << error;
  Image back;
  ASSERT_TRUE(Image::LoadPng(file, back, &error)) << error;
  std::filesystem::remove(file);
  EXPECT_EQ(back.width, window->drawableWidth());
  EXPECT_EQ(back.height, window->drawableHeight());
  EXPECT_TRUE(Near(back.Pixel(back.width / 2, back.height / 2), kRed));
  EXPECT_TRUE(Near(back.Pixel(2, 2), kBlue));

  Scene empty("NoCamera");
  EXPECT_FALSE(WriteScreenshot(empty, file, &error));
  EXPECT_FALSE(std::filesystem::exists(file));
}
