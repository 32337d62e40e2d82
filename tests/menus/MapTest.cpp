/*
 * Follows a map from its JSON text to its effect on a scene. Map::FromValue is tested for what it
 * refuses and accepts, the loader for which map it picks and what that map replaces, and MapConfig
 * for passing gravity to the physics world and ambience to the loader's audio player. The loader
 * reads a static current map, which its fixture clears on both sides of a test. Loading happens as
 * the loader's object is activated, while gravity and removals are checked after a tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/Map.h"
#include "menus/MapConfig.h"
#include "menus/MapLoaderBehaviour.h"
#include "menus/PlayAudioAtRandom.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Value.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderClasses.h"

using namespace engine;
using namespace game;

namespace {

// Bad JSON fails the calling test with the parser's message, but the function still returns, so
// the caller goes on with whatever value is there.
Value Json(std::string_view text) {
  Value v;
  std::string error;
  EXPECT_TRUE(Value::ParseJson(text, v, error)) << error;
  return v;
}

TEST(MapConfigTest, GravityIsTheMapsGravityTimesItsMultiplier) {
  struct Case {
    Vec2 gravity;
    float multiplier;
    Vec2 expected;
  };
  // The third case has a sideways pull and a factor below 1, so both components must be scaled:
  // {3, 0} times 0.5 is {1.5, 0}.
  for (Case c : {Case{{0, -9.81f}, 2, {0, -19.62f}}, Case{{0, -9.81f}, 1, {0, -9.81f}}, Case{{3, 0}, 0.5f, {1.5f, 0}}}) {
    Scene scene;
    auto* config = scene.CreateObject("Map")->AddComponent<MapConfig>();
    config->Gravity = c.gravity;
    config->GravityStrengthMultiplier = c.multiplier;
    scene.Tick(1.0 / 60);
    Vec2 g = scene.System<PhysicsWorld>().gravity();
    EXPECT_NEAR(g.x, c.expected.x, 1e-5);
    EXPECT_NEAR(g.y, c.expected.y, 1e-5);
  }
}

TEST(MapConfigTest, AmbienceReachesTheLoadersPlayerOnlyWhenOverridden) {
  for (bool override : {true, false}) {
    Scene scene;
    GameObject* loader = scene.CreateObject("Loader");
    auto* player = loader->AddComponent<PlayAudioAtRandom>();
    player->Clips = {"Audio/Default"};
    // The config sits on a child of the object that holds the player, as a loaded map sits under
    // its loader, so it has to look upwards to find the player.
    auto* config = scene.CreateObject("Map", loader)->AddComponent<MapConfig>();
    config->OverrideAmbientSounds = override;
    config->Ambience.Chance = 0.05f;
    config->Ambience.Clips = {"Audio/Ambience/wind_1", "Audio/Ambience/wind_2"};
    scene.Tick(1.0 / 60);
    // Without the override the player keeps its own default chance of 0.5 and its single clip;
    // with it, both the chance and the clip list are replaced.
    EXPECT_EQ(player->ChancePerSecond, override ? 0.05f : 0.5f);
    EXPECT_EQ(player->Clips.size(), override ? 2u : 1u);
  }
}

struct Loader : ::testing::Test {
  Scene scene;
  GameObject* root = nullptr;
  GameObject* defaultFloor = nullptr;
  GameObject* looseDefault = nullptr;
  std::shared_ptr<Map> map = std::make_shared<Map>();
  void SetUp() override {
    RegisterRenderClasses();  // the ground's physical objects make particles
    MapLoaderBehaviour::CurrentMap = nullptr;
    map->name = "Test map";
    map->Gravity = {0, -4};
    MapPiece floor;
    floor.name = "Test floor";
    floor.size = {10, 2};
    map->ground.push_back(floor);
    root = scene.CreateObject("Map");
    // There are two kinds of default scenery: this floor is a child of the loader's object, while
    // the loose one stands outside it and is known to the loader through defaultScenery.
    defaultFloor = scene.CreateObject("Default floor", root);
    looseDefault = scene.CreateObject("Floor");
  }
  void TearDown() override { MapLoaderBehaviour::CurrentMap = nullptr; }
  // Adds the loader with its object switched off, so the override and the loose scenery are set
  // before it wakes. Reactivating the object performs the load, which is why callers can check the
  // result without a tick. A null override leaves the decision to CurrentMap.
  MapLoaderBehaviour* AddLoader(std::shared_ptr<const Map> override = nullptr) {
    root->SetActive(false);
    auto* loader = root->AddComponent<MapLoaderBehaviour>();
    loader->MapLoadOverride = std::move(override);
    loader->defaultScenery.emplace_back(looseDefault);
    root->SetActive(true);
    return loader;
  }
};

TEST_F(Loader, WithoutAChosenMapTheDefaultSceneryStays) {
  AddLoader();
  EXPECT_TRUE(defaultFloor->activeSelf());
  EXPECT_TRUE(looseDefault->activeSelf());
  // The one child is the default floor, so nothing was loaded beside it.
  EXPECT_EQ(root->children().size(), 1u);
}

TEST_F(Loader, TheChosenMapReplacesTheDefaultSceneryAndSetsItsGravity) {
  MapLoaderBehaviour::CurrentMap = map;
  auto* loader = AddLoader();
  EXPECT_FALSE(defaultFloor->activeSelf());
  EXPECT_FALSE(looseDefault->activeSelf());
  GameObject* loaded = root->FindChild("Test map");
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded->FindChild("Test floor"), nullptr);
  scene.Tick(1.0 / 60);
  EXPECT_FLOAT_EQ(scene.System<PhysicsWorld>().gravity().y, -4);

  // Another map in its place: the first goes, the default stays off.
  auto second = std::make_shared<Map>(*map);
  // A copy, so renaming it leaves the first map's name alone and the two can be told apart under
  // the root.
  second->name = "Second";
  loader->Load(second);
  // The replaced map is looked for after a frame, which gives its destruction time to take effect.
  scene.Tick(1.0 / 60);
  EXPECT_EQ(root->FindChild("Test map"), nullptr);
  EXPECT_NE(root->FindChild("Second"), nullptr);
  EXPECT_FALSE(defaultFloor->activeSelf());
}

TEST_F(Loader, TheSceneOverrideWinsOverTheChoice) {
  MapLoaderBehaviour::CurrentMap = map;
  auto other = std::make_shared<Map>(*map);
  other->name = "Override";
  AddLoader(other);
  EXPECT_NE(root->FindChild("Override"), nullptr);
  EXPECT_EQ(root->FindChild("Test map"), nullptr);
}

TEST(MapFile, RefusesWhatCouldReachOutsideOrGrowWithoutBound) {
  std::string many = R"({"ground": [)";
  // The loop runs to kMaxPieces inclusive, which makes one piece more than the limit. Each piece
  // is valid by itself, so the count is the sole reason to refuse the text.
  for (size_t i = 0; i <= Map::kMaxPieces; ++i) many += std::string(i ? "," : "") + R"({"size": [1, 1]})";
  many += "]}";
  struct Case {
    std::string json;
    const char* why;
  };
  // Each text breaks one rule, and the fragment beside it ties the refusal to that rule: an
  // unrelated error would also return false but would not contain the words.
  for (const Case& c : {Case{R"({"Thumbnail": "../../etc/passwd"})", "Thumbnail must name"},
                        Case{R"({"ground": [{"size": [1, 1], "material": "../Flesh"}]})", "not a plain name"},
                        Case{R"({"ground": [{"size": [0, 1]}]})", "above 0"},
                        Case{R"({"ground": [{"centre": [1e30, 0], "size": [1, 1]}]})", "within"},
                        Case{R"({"volumes": [{"kind": "Acid"}]})", "Water or Lava"},
                        Case{R"({"MapConfig": {"Ambience": {"Clips": ["/tmp/x"]}}})", "Audio/"},
                        Case{many, "more than"}}) {
    Map m;
    std::string error;
    EXPECT_FALSE(Map::FromValue(Json(c.json), m, error)) << c.json.substr(0, 80);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  Map ok;
  std::string error;
  // The accepted counterpart: it has no ground, volumes or thumbnail, so these may be left out.
  EXPECT_TRUE(Map::FromValue(Json(R"({"Description": "d", "MapConfig": {"GravityStrengthMultiplier": 2,
      "OverrideAmbientSounds": true, "Ambience": {"Chance": 0.3, "Clips": ["Audio/Ambience/wind_1"]}}})"), ok, error))
      << error;
  EXPECT_EQ(ok.GravityStrengthMultiplier, 2);
  EXPECT_TRUE(ok.OverrideAmbientSounds);
  EXPECT_EQ(ok.AmbienceClips, std::vector<std::string>{"Audio/Ambience/wind_1"});
}

TEST(MapFile, TheShippedMapsLoadWithTheirThumbnailAndDescription) {
  for (const char* name : {"Flat", "Humongous", "Lava", "Sea", "Slanted", "Small", "Snow", "Tiny", "Tower", "Valley", "Void"}) {
    SCOPED_TRACE(name);
    auto map = Map::Load(name);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->Description.empty());
    // Checks that the names inside the map files lead to real resources, which parsing alone does
    // not show.
    EXPECT_TRUE(Resources::Resolve(map->Thumbnail, ".png"));
    for (const std::string& clip : map->AmbienceClips) EXPECT_TRUE(Resources::Resolve(clip, ".wav")) << clip;
  }
}

}  // namespace
