// Materials: per-renderer floats, vector arrays and textures reach the shader; a broken shader
// draws nothing and the frame goes on.
#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/render/RenderFixture.h"

using namespace engine;
using enginetest::Near;

class Materials : public enginetest::RenderFixture {};

TEST_F(Materials, PerRendererValuesReachTheShader) {
  // Each colour channel carries one kind of value: red the float, green the vector array, blue the
  // texture. A wrong channel therefore tells which kind was lost. The source uses fragColor and
  // v_color without declaring them, so Shader has to supply both.
  auto shader = std::make_shared<Shader>("Test/Values", R"(
uniform float _Amount;
uniform vec4 _Colors[3];
uniform sampler2D _Extra;
void main() {
  fragColor = vec4(_Amount, _Colors[2].g, texture(_Extra, vec2(0.5)).b, 1.0) * v_color;
}
)");
  auto material = std::make_shared<Material>(shader, "Test/Values");
  material->values().SetFloat("_Amount", 0.25f);  // overridden below on one renderer
  auto blueTex = std::make_shared<Texture>(Image{1, 1, {0, 0, 255, 255}}, false);
  auto* a = Square({-2, 0}, 1.5f, {1, 1, 1, 1});
  auto* b = Square({2, 0}, 1.5f, {1, 1, 1, 1});
  for (auto* r : {a, b}) {
    r->material = material;
    // Only the third element has any green, so an array cut short or read at the wrong index shows
    // as missing green.
    r->propertyBlock().SetVectorArray("_Colors", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}});
    r->propertyBlock().SetTexture("_Extra", blueTex);
  }
  // Both renderers share the material, so this must change b alone while a keeps the material's
  // 0.25.
  b->propertyBlock().SetFloat("_Amount", 1.0f);
  Image img = Shot();
  EXPECT_TRUE(Near(At(img, {-2, 0}), {0.25f, 1, 1, 1})) << At(img, {-2, 0});
  EXPECT_TRUE(Near(At(img, {2, 0}), {1, 1, 1, 1})) << At(img, {2, 0});
}

TEST_F(Materials, ABrokenShaderIsLoggedAndDrawsNothing) {
  std::vector<std::string> errors;
  auto id = Log::AddListener([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Error) errors.emplace_back(m);
  });
  auto material = std::make_shared<Material>(std::make_shared<Shader>("Test/Broken", "void main() { nonsense; }"));
  Square({-2, 0}, 1.5f, {1, 0, 0, 1})->material = material;
  // A good sprite in the same frame shows that drawing goes on past the broken one.
  Square({2, 0}, 1.5f, {1, 0, 0, 1});
  Image img = Shot();
  img = Shot();  // a second frame does not retry or log again
  // The listener holds a reference to the local errors, so it is removed before the ASSERT below,
  // which could leave the test early.
  Log::RemoveListener(id);
  EXPECT_TRUE(Near(At(img, {-2, 0}), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(At(img, {2, 0}), {1, 0, 0, 1}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Test/Broken"), std::string::npos);
}
