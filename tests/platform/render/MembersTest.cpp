// Drawing components built from template JSON by member name.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

using namespace engine;

namespace {
// Parses the text into a Value, then builds the Template from it. It stops at the first step that
// fails and leaves that step's message in error.
bool Build(const char* json, Template& t, std::string& error) {
  Value v;
  if (!Value::ParseJson(json, v, error)) return false;
  return Template::FromValue(v, "test", t, error);
}
}  // namespace

TEST(RenderMembers, SpriteRendererAndLineFromJson) {
  // Has to come before Build, so that type names such as "SpriteRenderer" in the JSON can be
  // resolved.
  RegisterRenderClasses();
  Template t;
  std::string error;
  ASSERT_TRUE(Build(R"({"name": "Crate", "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/Demo/Crate", "color": "#ff000080",
       "sortingLayer": "Top", "sortingOrder": 4, "flipX": true, "maskInteraction": "VisibleInsideMask"},
      {"type": "LineRenderer", "points": [[0, 0], [1, 2]], "startWidth": 0.3, "useWorldSpace": false}]})",
                    t, error))
      << error;
  Scene scene("M");
  GameObject* go = scene.Instantiate(t);
  auto* sr = go->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite);
  EXPECT_EQ(sr->sprite->name(), "Sprites/Demo/Crate");
  EXPECT_EQ(sr->sprite->size(), Vec2(1, 1));  // 64 pixels at 64 per unit, from the file beside it
  // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-4f);
  EXPECT_EQ(sr->sortingLayer, "Top");
  EXPECT_EQ(sr->sortingOrder, 4);
  EXPECT_TRUE(sr->flipX);
  EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
  auto* line = go->GetComponent<LineRenderer>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->points.size(), 2u);
  EXPECT_FALSE(line->useWorldSpace);

  // Capturing writes the sprite back as its path, so a clone gets the same one.
  GameObject* copy = scene.Instantiate(*go, {3, 0, 0}, 0);
  // Compares the sprites themselves and not their names, so resolving one path twice has to give
  // one shared sprite.
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, sr->sprite);
}

// Bad values are refused while the template is being built, before a scene is involved, and the
// message must contain the member's name or the offending value.
TEST(RenderMembers, BadValuesNameTheMember) {
  RegisterRenderClasses();
  struct Case {
    const char* json;
    const char* mention;
  };
  // The last case is a rect with three numbers where four are needed.
  const Case cases[] = {
      {R"({"components": [{"type": "SpriteRenderer", "sprite": "Sprites/Nope"}]})", "Sprites/Nope"},
      {R"({"components": [{"type": "SpriteRenderer", "sprite": "../../etc/passwd"}]})", "sprite"},
      {R"({"components": [{"type": "SpriteRenderer", "maskInteraction": "Sideways"}]})", "maskInteraction"},
      {R"({"components": [{"type": "SpriteRenderer", "material": "Materials/Missing"}]})", "material"},
      {R"({"components": [{"type": "Camera", "rect": [0, 0, 1]}]})", "rect"},
  };
  for (const Case& c : cases) {
    Template t;
    std::string error;
    EXPECT_FALSE(Build(c.json, t, error)) << c.json;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

TEST(RenderMembers, SortingLayerIsFoundWhenSetAndAgainWhenTheListChanges) {
  RegisterRenderClasses();
  // The layer list is shared by the whole process, so it is kept here and put back at the end for
  // the tests that follow. The ASSERT below can leave early, but it comes before the list is
  // changed.
  const std::vector<std::string> kept = SortingLayers::Names();
  Scene scene("L");
  auto* sr = scene.CreateObject("s")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sr->sortingLayerIndex(), SortingLayers::IndexOf("Default"));
  sr->sortingLayer = "Top";
  EXPECT_EQ(sr->sortingLayerIndex(), SortingLayers::IndexOf("Top"));
  std::string error;
  // Sets the layer through the class's member table instead of the field. The index has to follow
  // this route as well as plain assignment.
  ASSERT_TRUE(sr->GetClass().FindMember("sortingLayer")->set(*sr, Value(std::string("Background")), error));
  EXPECT_EQ(sr->sortingLayer, "Background");
  EXPECT_EQ(sr->sortingLayerIndex(), SortingLayers::IndexOf("Background"));

  SortingLayers::SetNames({"Top", "Background"});  // "Default" goes in front
  // The list is now Default 0, Top 1, Background 2. The renderer's layer was not set again, so the
  // index has to be looked up anew because the list changed.
  EXPECT_EQ(sr->sortingLayerIndex(), 2);
  sr->sortingLayer = "Foreground";  // no longer a layer: drawn as "Default"
  EXPECT_EQ(sr->sortingLayerIndex(), 0);
  EXPECT_EQ(sr->sortingLayer, "Foreground") << "the name is kept as set";
  SortingLayers::SetNames(kept);
  // Works only because the unknown name was kept: once "Foreground" is a layer again, the renderer
  // returns to it without being assigned.
  EXPECT_EQ(sr->sortingLayerIndex(), SortingLayers::IndexOf("Foreground"));
}
