// The baked selection outline: a rim inside a picture's edge, a faint wash inside, nothing where
// the picture is clear; one bake per picture.
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteOutline.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {

// A 40 x 40 picture: clear, with an opaque 20 x 20 square in the middle.
Image Square() {
  Image img;
  img.width = img.height = 40;
  img.rgba.assign(40 * 40 * 4, 0);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) img.rgba[(y * 40 + x) * 4 + 3] = 255;
  return img;
}

int AlphaAt(const Image& img, int x, int y) { return img.PixelBytes(x, y)[3]; }

}  // namespace

TEST(SpriteOutline, RimInsideTheEdgeWashInsideNothingOutside) {
  Image baked = BakeOutline(Square());
  ASSERT_EQ(baked.width, 40);
  ASSERT_EQ(baked.height, 40);
  struct Case {
    int x, y;
    int min, max;
    const char* where;
  } cases[] = {
      {10, 20, 250, 255, "on the left edge"},
      {12, 20, 250, 255, "two in from the edge"},
      {20, 29, 250, 255, "on the bottom edge"},
      {20, 20, 17, 19, "in the middle: the wash"},
      {16, 16, 17, 19, "six in from both edges"},
      {5, 5, 0, 0, "outside"},
      {9, 20, 0, 0, "just outside"},
  };
  for (const Case& c : cases) {
    int a = AlphaAt(baked, c.x, c.y);
    EXPECT_GE(a, c.min) << c.where;
    EXPECT_LE(a, c.max) << c.where;
  }
  EXPECT_EQ(baked.PixelBytes(20, 20)[0], 255);  // white: the material's colour tints it

  // A picture that fills its square gets a rim along its border.
  Image full;
  full.width = full.height = 16;
  full.rgba.assign(16 * 16 * 4, 255);
  Image fullBaked = BakeOutline(full);
  EXPECT_GE(AlphaAt(fullBaked, 0, 8), 250);
  EXPECT_LE(AlphaAt(fullBaked, 8, 8), 19);
}

TEST(SpriteOutline, OneBakePerPictureKeptWhileTheSpriteLives) {
  auto texture = std::make_shared<Texture>(Square());
  auto a = std::make_shared<Sprite>(texture, Rect{0, 0, 40, 40}, Vec2{0.5f, 0.5f}, 50);
  auto b = std::make_shared<Sprite>(texture, Rect{10, 10, 20, 20}, Vec2{0, 0}, 50);
  std::shared_ptr<Sprite> outline = OutlineOf(a);
  ASSERT_TRUE(outline);
  EXPECT_EQ(OutlineOf(a), outline);
  EXPECT_EQ(outline->rect().width, 40);
  EXPECT_EQ(outline->pixelsPerUnit(), 50);
  EXPECT_EQ(outline->size(), a->size());
  std::shared_ptr<Sprite> other = OutlineOf(b);
  EXPECT_NE(other, outline);
  EXPECT_EQ(other->texture(), outline->texture());  // one picture baked for both
  EXPECT_EQ(other->pivot(), b->pivot());
  EXPECT_EQ(OutlineOf(nullptr), nullptr);
}
