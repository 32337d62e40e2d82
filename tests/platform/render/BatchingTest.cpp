// Draw calls: what shares one and what must not.
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/RenderFixture.h"

using namespace engine;

class Batching : public enginetest::RenderFixture {
 protected:
  // Renders once through the fixture's camera and returns the count from that render. A test that
  // reads cameraStats().quads must do so after this call, since both numbers come from the same
  // statistics.
  int DrawCalls() {
    scene->System<RenderSystem>().RenderCamera(*camera);
    return scene->System<RenderSystem>().cameraStats().drawCalls;
  }
  // The static local hands every caller the same sprite and texture. A new texture on each call
  // would split batches that the tests expect to be shared.
  std::shared_ptr<Sprite> OtherSprite() {
    static auto s = std::make_shared<Sprite>(
        std::make_shared<Texture>(Image{2, 2, std::vector<uint8_t>(16, 200)}), Rect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 2.0f);
    return s;
  }
};

TEST_F(Batching, TwoThousandSpritesOfOneMaterialTakeAtMostTenDrawCalls) {
  // 50 columns by 40 rows, 0.2 apart: x runs from -5 to 4.8 and y from -4 to 3.8. At 0.15 wide the
  // squares never overlap.
  for (int i = 0; i < 2000; ++i)
    Square({static_cast<float>(i % 50) * 0.2f - 5, static_cast<float>(i / 50) * 0.2f - 4}, 0.15f,
           Color(i % 3 == 0, i % 3 == 1, i % 3 == 2, 1), i % 4);  // tints and orders vary
  int calls = DrawCalls();
  EXPECT_LE(calls, 10);
  // Without a lower bound, a render that drew nothing would pass the check above.
  EXPECT_GE(calls, 1);
  EXPECT_EQ(scene->System<RenderSystem>().cameraStats().quads, 2000);
}

// Ten sprites are drawn per case, and the expected count is the number of runs of like sprites
// after sorting. Alternating textures give ten runs of one; moving the odd sprites to order 1
// gathers five and five, so two.
TEST_F(Batching, ChangesOfTextureMaterialOrValuesSplitBatches) {
  struct Case {
    const char* what;
    int expectedCalls;
    std::function<void(SpriteRenderer&, int)> setup;
  };
  auto other = std::make_shared<Material>(Shader::SpriteDefault(), "Other");
  const Case cases[] = {
      {"same everything", 1, [](SpriteRenderer&, int) {}},
      {"alternating textures", 10, [&](SpriteRenderer& s, int i) { if (i % 2) s.sprite = OtherSprite(); }},
      {"textures grouped by order", 2,
       [&](SpriteRenderer& s, int i) { if (i % 2) { s.sprite = OtherSprite(); s.sortingOrder = 1; } }},
      {"alternating materials", 10, [&](SpriteRenderer& s, int i) { if (i % 2) s.material = other; }},
      {"equal per-renderer values", 1, [](SpriteRenderer& s, int) { s.propertyBlock().SetFloat("_Burn", 0.5f); }},
      {"different per-renderer values", 10,
       [](SpriteRenderer& s, int i) { s.propertyBlock().SetFloat("_Burn", static_cast<float>(i)); }},
      {"alternating mask use", 10,
       [](SpriteRenderer& s, int i) { if (i % 2) s.maskInteraction = SpriteMaskInteraction::VisibleInsideMask; }},
  };
  for (const Case& c : cases) {
    // A new scene keeps the last case's sprites out of the count. The old camera goes with the old
    // scene, so the pointer must be replaced before anything is drawn.
    scene = std::make_unique<Scene>("Batch");
    camera = scene->CreateObject("Camera")->AddComponent<Camera>();
    for (int i = 0; i < 10; ++i) c.setup(*Square({i * 0.5f - 2.5f, 0}, 0.4f, {1, 1, 1, 1}), i);
    EXPECT_EQ(DrawCalls(), c.expectedCalls) << c.what;
  }
}

TEST_F(Batching, SpritesAndParticlesDrawTogetherOnTheNullDevice) {
  // No context: the same sorting and batching run, only nothing is drawn.
  window.reset();
  // If a real device were still in place, the counts below would say nothing about the null one.
  ASSERT_TRUE(Graphics::Device().IsNull());
  for (int i = 0; i < 100; ++i) Square({0, 0}, 1, {1, 1, 1, 1});
  auto* ps = scene->CreateObject("Sparks")->AddComponent<ParticleSystem>();
  // With the rate at zero, the frame run below adds no particles to the 50 emitted by hand: 100 +
  // 50 = 150 quads.
  ps->rateOverTime = 0;
  ps->Emit(50);
  scene->RunFrames(1);
  const DeviceStats& s = scene->System<RenderSystem>().frameStats();
  EXPECT_EQ(s.quads, 150);
  EXPECT_EQ(s.drawCalls, 2);  // the sprites, then the particles' own texture
}

TEST_F(Batching, SpritesOutOfViewAreSkippedWithoutSplittingBatches) {
  // Visible and distant sprites are created in turn with different textures. If the distant ones
  // were dropped only after batching, they would break up the visible run instead of leaving a
  // single call.
  for (int i = 0; i < 10; ++i) {
    Square({i * 0.5f - 2.5f, 0}, 0.4f, {1, 1, 1, 1});
    Square({100.0f + i, 0}, 0.4f, {1, 1, 1, 1})->sprite = OtherSprite();  // far off to the right
  }
  EXPECT_EQ(DrawCalls(), 1);
  EXPECT_EQ(scene->System<RenderSystem>().cameraStats().quads, 10);

  // A turned camera sees a point its unturned box (y up to 5) would miss.
  camera->transform().SetRotation(45);
  // Along the axes of a camera turned by 45 degrees this point is at about (8.0, 4.5), so its
  // height is within 5 although its world y is 8.84.
  auto* corner = Square({2.47f, 8.84f}, 0.2f, {1, 1, 1, 1});
  corner->sortingOrder = 5;
  DrawCalls();
  Vec3 v = camera->WorldToViewportPoint({2.47f, 8.84f});
  ASSERT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1);  // seen in the turned view
  // The ten squares near the centre stay in view after the turn, and the corner square makes
  // eleven.
  EXPECT_EQ(scene->System<RenderSystem>().cameraStats().quads, 11);
}
