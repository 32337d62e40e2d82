/*
 * Draws a white square with the burn shader at three progress values and reads pixels back,
 * checking that it darkens without turning blue and that the background stays as it was.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderFixture.h"

using namespace engine;

namespace {

struct BurnableDraw : enginetest::RenderFixture {};

TEST_F(BurnableDraw, ProgressDarkensTheSpriteAndKeepsItsShape) {
  std::shared_ptr<Material> burnable = Material::Load("Shaders/BurnableSpriteShader");
  ASSERT_TRUE(burnable);
  struct Case {
    float progress;
    float minLight, maxLight;  // brightness of the square's centre
  } cases[] = {{0, 0.98f, 1}, {0.5f, 0.2f, 0.95f}, {1, 0, 0.2f}};
  for (const Case& c : cases) {
    SpriteRenderer* sr = Square({0, 0}, 4, Color::White());
    sr->material = burnable;
    // Progress goes into this renderer's property block, because the material itself is shared by
    // the squares of all cases.
    sr->propertyBlock().SetFloat("_Progress", c.progress);
    Image img = Shot();
    Color centre = At(img, {0, 0});
    EXPECT_GE(centre.r, c.minLight) << c.progress;
    EXPECT_LE(centre.r, c.maxLight) << c.progress;
    EXPECT_LE(centre.b, centre.r + 0.01f) << "charring is warm, not blue";
    EXPECT_TRUE(enginetest::Near(At(img, {4, 0}), {0, 0, 1, 1})) << "outside the sprite stays background";
    // Removed at once, so the next shot holds only its own square.
    scene->DestroyImmediate(&sr->gameObject());
  }
}

}  // namespace
