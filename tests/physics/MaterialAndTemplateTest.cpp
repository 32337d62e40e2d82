/*
 * Checks the content files and the code that reads them: materials, object templates, effect
 * templates and the catalog of props. Small JSON texts written in the tests cover what the readers
 * accept and what their errors say, while the shipped files are listed, loaded and, for effects
 * and props, instantiated in a scene. Everything rests on the registration done once before the
 * suite, since templates refer to component classes by name.
 */
#include <gtest/gtest.h>

#include "physics/CompanionComponents.h"
#include "physics/PhysicalBehaviour.h"
#include "physics/PhysicsTestWorld.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"

using namespace engine;
using namespace game;

namespace {

struct Content : ::testing::Test {
  static void SetUpTestSuite() { testing_support::RegisterEverything(); }
};

// Uses EXPECT and not ASSERT because a gtest ASSERT can only return from a void function. Bad text
// therefore fails the test but lets it run on with whatever the parser left in the value.
Value Json(const std::string& text) {
  Value v;
  std::string error;
  EXPECT_TRUE(Value::ParseJson(text, v, error)) << error;
  return v;
}

TEST_F(Content, EveryMaterialFileLoadsOnceAndIsShared) {
  auto names = Resources::List("Materials", ".json");
  ASSERT_FALSE(names.empty());
  for (const std::string& path : names) {
    std::string error;
    const PhysicalProperties* m = PhysicalProperties::Load(path, &error);
    ASSERT_TRUE(m) << error;
    // The second load must give the same pointer, not an equal copy, so objects of one material
    // share one set of properties and can be compared by address.
    EXPECT_EQ(PhysicalProperties::Load(path), m);
    EXPECT_EQ(m->path(), path);
  }
  const PhysicalProperties* metal = PhysicalProperties::Load("Materials/Metal");
  ASSERT_TRUE(metal);
  EXPECT_EQ(metal->name(), "Metal");
  EXPECT_TRUE(metal->Conducting);
  EXPECT_FALSE(metal->HardImpact.empty());
}

TEST_F(Content, MaterialFilesAreCheckedKeyByKey) {
  struct Case {
    const char* json;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"({"Softness": 0.5, "SharpAxes": [{"Axis": [0, 1], "LowerLimit": -1, "UpperLimit": 0.5, "LooseUpperLimit": true}]})",
       ""},
      {R"({"Softnes": 0.5})", "unknown key 'Softnes'"},
      {R"({"Conducting": "yes"})", "'Conducting'"},
      {R"({"SharpAxes": [{"Axis": [0, 1], "Depth": 2}]})", "'SharpAxes'"},
      {R"({"PhysicMaterial": {"friction": "high"}})", "'PhysicMaterial'"},
      {R"([1, 2])", "JSON object"},
  };
  for (auto& c : cases) {
    // A fresh target for each case, so that keys read before a refusal cannot leak into the next
    // one.
    PhysicalProperties p;
    std::string error;
    bool ok = PhysicalProperties::FromValue(Json(c.json), p, error);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
  }
  PhysicalProperties p;
  std::string error;
  ASSERT_TRUE(PhysicalProperties::FromValue(Json(cases[0].json), p, error));
  ASSERT_EQ(p.SharpAxes.size(), 1u);
  // The final argument is the flag that the JSON leaves out. It stays false, so defaults hold
  // inside a nested axis as well as at the top level.
  EXPECT_EQ(p.SharpAxes[0], SharpAxis({0, 1}, -1, 0.5f, true, false));
  EXPECT_EQ(p.BurningTemperatureThreshold, 5000);  // defaults stay for keys left out
}

TEST_F(Content, TemplateErrorsNameTheFileTheObjectAndTheMember) {
  struct Case {
    const char* component;
    std::vector<const char*> mentions;
  } cases[] = {
      {R"({"type": "Crumbler"})", {"Prefabs/Props/Broken", "Crumbler", "unknown component"}},
      {R"({"type": "PhysicalBehaviour", "Stiffness": 2})",
       {"Prefabs/Props/Broken", "Stiffness", "unknown member"}},
      {R"({"type": "PhysicalBehaviour", "Deletable": 3.5})", {"Prefabs/Props/Broken", "Deletable", "bool"}},
      {R"({"type": "PhysicalBehaviour", "Properties": 5})",
       {"Prefabs/Props/Broken", "Properties", "material path"}},
      {R"({"type": "PhysicalBehaviour", "Properties": "Materials/Unobtainium"})",
       {"Prefabs/Props/Broken", "Properties", "Materials/Unobtainium"}},
  };
  for (auto& c : cases) {
    Template t;
    std::string error;
    std::string json = std::string(R"({"name": "Broken", "components": [)") + c.component + "]}";
    EXPECT_FALSE(Template::FromValue(Json(json), "Prefabs/Props/Broken", t, error)) << c.component;
    // Each fragment is looked for by itself, which leaves the wording and order of the message
    // free as long as a content author can find the file, the member and the cause.
    for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << m << " not in: " << error;
  }
  // The counterpart to the refusals: a correct component with an existing material loads, even
  // though this template gives no name.
  Template t;
  std::string error;
  ASSERT_TRUE(Template::FromValue(
      Json(R"({"components": [{"type": "PhysicalBehaviour", "Properties": "Materials/Wood"}]})"), "ok", t,
      error))
      << error;
}

TEST_F(Content, EffectTemplatesAreParticleSystemsThatWaitToBeStarted) {
  for (const char* path : {"Prefabs/FireParticle", "Prefabs/SmokeParticle", "Prefabs/ChargedParticles",
                           "Prefabs/BubbleVFX", "Prefabs/SpawnParticles"}) {
    std::string error;
    const Template* t = Resources::LoadTemplate(path, &error);
    ASSERT_TRUE(t) << error;
    // A scene of its own for each effect keeps one template's objects from being mistaken for
    // another's.
    Scene scene;
    GameObject* o = scene.Instantiate(*t);
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps) << path;
    // Only the spawn puff plays by itself; the others are started by the simulation.
    EXPECT_EQ(ps->playOnAwake, std::string(path) == "Prefabs/SpawnParticles") << path;
  }
}

// Every prop in the catalog spawns as a physical object of its material, mass and size.
// Every prop in the catalog spawns as a registered physical object: a material, a mass, a
// picture, and one collider that fills its picture.
TEST_F(Content, EveryCatalogPropSpawnsWithItsMaterialMassAndSize) {
  std::vector<std::string> props;
  for (const std::string& e : Resources::List("SpawnableAssets", ".json")) {
    const Value* entry = Resources::LoadJson(e);
    ASSERT_TRUE(entry) << e;
    if (const Value* c = entry->Find("Category"); c && c->IsString() && c->AsString() == "Props") props.push_back(e);
  }
  // Guards the loop below, which would pass without checking anything if the listing or the
  // category filter came back empty.
  ASSERT_GE(props.size(), 25u);
  Scene scene;
  scene.MakeActive();
  // The world registry has to exist before the props are set up, because they register with it.
  scene.CreateObject("World")->AddComponent<Global>();
  for (const std::string& e : props) {
    const Value* entry = Resources::LoadJson(e);
    std::string error;
    const Template* t = Resources::LoadTemplate(entry->Find("Prefab")->AsString(), &error);
    ASSERT_TRUE(t) << e << ": " << error;
    GameObject* o = scene.Instantiate(*t);
    auto* p = o->GetComponent<PhysicalBehaviour>();
    ASSERT_TRUE(p && p->Properties) << e;
    ASSERT_TRUE(p->rigidbody) << e;
    EXPECT_GT(p->rigidbody->mass(), 0.0f) << e;
    auto* renderer = o->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite) << e;
    ASSERT_EQ(p->colliders.size(), 1u) << e;
    // Size is judged by the collider's bounds. A picture of 2 x 1 allows bounds up to 2.05 x 1.05,
    // and one side has to reach 95 %: bounds of 2 x 0.6 give ratios of 1 and 0.6 and pass, while
    // 1.8 x 0.9 gives 0.9 both ways and fails.
    Bounds2D b = p->colliders[0]->bounds();
    Vec2 size = renderer->sprite->size();
    EXPECT_LE(b.size().x, size.x + 0.05f) << e;
    EXPECT_LE(b.size().y, size.y + 0.05f) << e;
    EXPECT_GE(std::fmax(b.size().x / size.x, b.size().y / size.y), 0.95f) << e;  // fills it one way at least
  }
  // Registration happens in the first tick, not on instantiation. Ticking once after the loop also
  // means that the props, all spawned in one spot, cannot push each other about while they are
  // measured.
  scene.Tick(1.0 / 60);
  EXPECT_EQ(Global::main(scene)->PhysicalObjectsInWorld.size(), props.size());
}

}  // namespace
