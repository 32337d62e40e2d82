// The glow: bright pixels bleed into their neighbours, everything below the threshold stays as
// drawn, and the window gets the same picture as a camera's own.
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderFixture.h"

using namespace engine;
using enginetest::Near;

namespace {
const Color kDark{0.1f, 0.1f, 0.1f, 1}, kWhite{1, 1, 1, 1};

BloomSettings Glow(bool fast) {
  BloomSettings s;
  s.enabled = true;
  s.fast = fast;
  return s;
}
}  // namespace

class Bloom : public enginetest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    camera->backgroundColor = kDark;
    camera->orthographicSize = 4.5f;  // 10 pixels a unit
  }
  RenderSystem& rs() { return scene->System<RenderSystem>(); }
};

TEST_F(Bloom, ABrightSpotGlowsIntoItsNeighboursAndNoFurther) {
  Square({0, 0}, 0.5f, kWhite);
  rs().SetBloom({});
  Image off = Shot();
  ASSERT_TRUE(Near(At(off, {0.6f, 0}), kDark)) << At(off, {0.6f, 0});

  for (bool fast : {false, true}) {
    rs().SetBloom(Glow(fast));
    Image on = Shot();
    EXPECT_TRUE(Near(At(on, {0, 0}), kWhite)) << "fast " << fast;
    for (Vec2 near : {Vec2{0.6f, 0}, Vec2{-0.6f, 0}, Vec2{0, 0.6f}, Vec2{0, -0.6f}}) {
      Color c = At(on, near);
      EXPECT_GT(c.r, kDark.r + 0.03f) << "fast " << fast << " at " << near.x << "," << near.y << " " << c;
      EXPECT_NEAR(c.r, c.b, 0.01f) << "white light stays white";
    }
    EXPECT_EQ(At(on, {-6, 3}), At(off, {-6, 3})) << "fast " << fast;
  }
}

TEST_F(Bloom, NothingAboveTheThresholdLeavesThePictureAsDrawn) {
  Square({-3, 0}, 1.0f, {0.8f, 0.8f, 0.8f, 1});
  Square({0, 0}, 1.0f, {0.8f, 0.2f, 0.1f, 1});
  Square({3, 1}, 2.0f, {0.45f, 0.66f, 0.84f, 1});  // the sky's blue
  rs().SetBloom({});
  Image off = Shot();
  for (bool fast : {false, true}) {
    rs().SetBloom(Glow(fast));
    Image on = Shot();
    EXPECT_EQ(on.rgba, off.rgba) << "fast " << fast;
  }
}

TEST_F(Bloom, TheWindowGetsTheGlowToo) {
  Square({0, 0}, 0.5f, kWhite);
  auto window = [&] {
    rs().Draw();
    GraphicsDevice& device = Graphics::Device();
    device.BindTarget(0);
    std::vector<uint8_t> px;
    EXPECT_TRUE(device.ReadPixels(0, 0, kW, kH, px));
    // Bottom-up rows: the pixel six to the right of the centre.
    size_t i = (static_cast<size_t>(kH / 2) * kW + kW / 2 + 6) * 4;
    return px.size() > i ? px[i] : 0;
  };
  rs().SetBloom({});
  uint8_t plain = window();
  rs().SetBloom(Glow(false));
  uint8_t glowing = window();
  EXPECT_LE(plain, 30);
  EXPECT_GT(glowing, plain + 8);
  // Turning it off again draws straight to the window, as before.
  rs().SetBloom({});
  EXPECT_EQ(window(), plain);
}
