/*
 * Builds object trees from JSON descriptions, live objects and captured values, and checks that
 * each route gives the same tree. The Templates fixture points the content root at the test data,
 * and CheckPair holds the expected state that the loaded instance, its clone and its round-tripped
 * copy must all meet. Error tests feed in descriptions that parse as JSON but do not fit the
 * object model. The last two tests need no fixture: they check path resolution and the JSON and
 * CBOR forms of Value directly.
 */
#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::Probe;
using testing_support::Quiet;

namespace {

struct Templates : ::testing::Test {
  void SetUp() override {
    testing_support::RegisterTestClasses();
    Resources::SetContentRoot(SANDBOX_TEST_DATA_DIR);
  }
  // The content root is set through a static call and outlives the fixture, so it is put back for
  // tests that run later in the same process.
  void TearDown() override { Resources::SetContentRoot(SANDBOX_CONTENT_DIR); }
  Scene scene;
};

// The ASSERT macros need a void function and leave only this one, so the calling test carries on
// after a failed assertion here.
void CheckPair(GameObject* root) {
  ASSERT_NE(root, nullptr);
  auto* p = root->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(root->tag, "Pairs");
  EXPECT_EQ(p->Label, "root");
  EXPECT_EQ(p->Counter, 3);
  EXPECT_FLOAT_EQ(p->Speed, 2.5f);
  EXPECT_EQ(p->Offset, Vec2(1, -1));
  GameObject* left = root->FindChild("Left");
  GameObject* right = root->FindChild("Right");
  ASSERT_TRUE(left && right);
  // Target refers to an object and Partner to a component, so both kinds of reference must resolve
  // within this same tree.
  EXPECT_EQ(p->Target.Get(), right);
  EXPECT_EQ(p->Partner.Get(), left->GetComponent<Probe>());
  ASSERT_EQ(p->Friends.size(), 3u);
  EXPECT_EQ(p->Friends[0].Get(), left);
  EXPECT_EQ(p->Friends[2].Get(), root);  // "" is the template's own root
  EXPECT_FALSE(right->activeSelf());
  EXPECT_FALSE(right->GetComponent<Quiet>()->enabled());
  EXPECT_EQ(right->GetComponent<Quiet>()->Value, 9);
  // The local angle stays 45 whether the root was placed at 90 degrees or at 0.
  EXPECT_NEAR(right->transform().localRotation(), 45, 1e-5);
}

TEST_F(Templates, LoadInstantiateCloneAndRoundTrip) {
  const Template* t = Resources::LoadTemplate("Prefabs/Pair");
  ASSERT_NE(t, nullptr);
  // Drops the hook entries recorded so far, so the comparison below sees only those of this
  // Instantiate.
  testing_support::Take();
  GameObject* a = scene.Instantiate(*t, {5, 6, 0}, 90);
  // Creation hooks only once the whole tree exists, parent first; the inactive child waits.
  EXPECT_EQ(testing_support::Take(), (std::vector<std::string>{"root.create", "root.enable", "left.create", "left.enable"}));
  CheckPair(a);
  EXPECT_EQ(a->transform().position(), Vec3(5, 6, 0));
  // The quarter turn carries the child's local x offset onto world y: 6 at the root less 1 gives
  // 5.
  EXPECT_NEAR(a->FindChild("Left")->transform().position().y, 5, 1e-5);  // turned with its parent

  // A live clone: references inside the tree point at the clone's own parts.
  a->GetComponent<Probe>()->internalState = 77;
  GameObject* b = scene.Instantiate(*a, {0, 0, 0}, 0);
  CheckPair(b);
  EXPECT_NE(b->GetComponent<Probe>()->Target.Get(), a->FindChild("Right"));
  EXPECT_EQ(b->GetComponent<Probe>()->internalState, 0);  // internal state is not copied

  // Back to JSON and in again: the same object.
  Value v = Template::Capture(*a).ToValue();
  Template again;
  std::string error;
  // The second argument is the name that error messages start with, so it need not be a real file.
  ASSERT_TRUE(Template::FromValue(v, "roundtrip", again, error)) << error;
  CheckPair(scene.Instantiate(again));
}

// The counterpart to the clone above: a target outside the cloned tree has no copy to point at, so
// both holders share the original.
TEST_F(Templates, ExternalReferencesSurviveACloneUnchanged) {
  GameObject* outside = scene.CreateObject("outside");
  GameObject* go = scene.CreateObject("holder");
  go->AddComponent<Probe>()->Target = outside;
  GameObject* copy = scene.Instantiate(*go, {1, 1, 0}, 0);
  EXPECT_EQ(copy->GetComponent<Probe>()->Target.Get(), outside);
}

TEST_F(Templates, ErrorsNameTheFileTheObjectAndTheMember) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name":"A","components":[{"type":"NoSuchThing"}]})", "object 'A', component NoSuchThing: unknown component class"},
      {R"({"name":"A","children":[{"name":"B","components":[{"type":"Probe","Nope":1}]}]})", "object 'A/B', component Probe, member 'Nope': unknown member"},
      {R"({"name":"A","components":[{"type":"Probe","Counter":"three"}]})", "member 'Counter': expected number, got text"},
      {R"({"name":"A","components":[{"type":"Probe","Offset":[1]}]})", "member 'Offset': expected an array of 2 to 3 numbers"},
      {R"({"name":"A","components":[{"type":"Probe","Target":5}]})", "member 'Target': expected a path"},
      {R"({"name":"A","layer":"NoLayer"})", "unknown layer 'NoLayer'"},
      {R"({"name":"A","colour":1})", "unknown key 'colour'"},
  };
  for (auto& c : cases) {
    Value v;
    // Declared anew for each case, so text left by one case cannot satisfy the next.
    std::string error;
    ASSERT_TRUE(Value::ParseJson(c.json, v, error)) << error;
    Template t;
    EXPECT_FALSE(Template::FromValue(v, "Prefabs/Broken.json", t, error)) << c.json;
    // The file prefix is searched for apart from the rest, since some expected texts hold only the
    // tail of the message.
    EXPECT_NE(error.find("Prefabs/Broken.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(Templates, MissingPathLogsAndLeavesTheReferenceEmpty) {
  Value v;
  std::string error;
  ASSERT_TRUE(Value::ParseJson(R"({"name":"A","components":[{"type":"Probe","Target":"Gone"}]})", v, error));
  Template t;
  // Loading accepts a path that leads nowhere; the lookup happens in Instantiate, which logs the
  // miss and still returns the object.
  ASSERT_TRUE(Template::FromValue(v, "x.json", t, error));
  testing_support::LogCapture log;
  GameObject* go = scene.Instantiate(t);
  EXPECT_FALSE(go->GetComponent<Probe>()->Target);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no object at path 'Gone'"));
}

TEST(ResourcesPaths, StayInsideTheContentFolder) {
  // The third path goes down one folder and up two, so it ends one level above the root although
  // it starts inside.
  for (const char* bad : {"../secret", "/etc/passwd", "Prefabs/../../x", "a\\b", ""})
    EXPECT_FALSE(Resources::Resolve(bad, ".json")) << bad;
}

TEST(ValueJson, ParseErrorsGiveLineAndColumn) {
  Value v;
  std::string error;
  EXPECT_FALSE(Value::ParseJson("{\n  \"a\": 1,\n  \"b\": ]\n}", v, error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  ASSERT_TRUE(Value::ParseJson(R"({"z":1,"a":[true,2.5,"x",null]})", v, error));
  EXPECT_EQ(v.ToJson(), R"({"z":1,"a":[true,2.5,"x",null]})");  // order kept
  Value back;
  ASSERT_TRUE(Value::ParseCbor(v.ToCbor(), back, error));
  EXPECT_EQ(back, v);
  // Found by fuzzing: a number too large for a double is an error, not an abort.
  EXPECT_FALSE(Value::ParseJson("2999999e9999999999", v, error));
}

}  // namespace
