#include <box2d/box2d.h>

#include <limits>

#include "PhysicsFixture.h"
#include "platform/Template.h"
#include "platform/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, MassIsExplicitAndInertiaFollowsIt) {
  // Same box, different masses; and a big light box against a small heavy one.
  GameObject* light = Box({0, 5}, 1);
  GameObject* heavy = Box({3, 5}, 5);
  GameObject* bigLight = Box({6, 5}, 1, {3, 3});
  auto* lb = light->GetComponent<Rigidbody2D>();
  auto* hb = heavy->GetComponent<Rigidbody2D>();
  auto* bb = bigLight->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(bb->mass(), 1) << "collider area never sets the mass";
  Steps(20);
  EXPECT_FLOAT_EQ(light->transform().position().y, heavy->transform().position().y) << "mass does not change a fall";
  for (auto* b : {lb, hb, bb}) {
    b->SetVelocity({0, 0});
    b->SetGravityScale(0);
    b->AddForce({10, 0}, ForceMode2D::Impulse);
    b->AddTorque(1, ForceMode2D::Impulse);
  }
  EXPECT_NEAR(lb->velocity().x, 10, 1e-4f);
  EXPECT_NEAR(hb->velocity().x, 2, 1e-4f);
  EXPECT_NEAR(bb->velocity().x, 10, 1e-4f);
  // A unit box of mass m has inertia m/6; the 3x3 box of the same mass nine times that.
  EXPECT_NEAR(lb->inertia(), 1.0f / 6, 1e-4f);
  EXPECT_NEAR(hb->inertia(), 5.0f / 6, 1e-4f);
  EXPECT_NEAR(bb->inertia(), 9.0f / 6, 1e-3f);
  EXPECT_NEAR(lb->angularVelocity(), 6 * kRad2Deg, 0.01f);
  EXPECT_NEAR(hb->angularVelocity(), 6.0f / 5 * kRad2Deg, 0.01f);
  // Changing the mass keeps the shape's share of inertia.
  lb->SetMass(3);
  EXPECT_NEAR(lb->inertia(), 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, TransformsMovedByCodeMoveBodiesAndStepsWriteBack) {
  GameObject* box = Box({0, 5});
  auto* body = box->GetComponent<Rigidbody2D>();
  GameObject* child = scene.CreateObject("Child", box);
  child->transform().SetLocalPosition(Vec3(1, 0, 0));
  Steps(10);
  Vec2 p = box->transform().position().xy();
  EXPECT_EQ(p, body->position()) << "the pose goes back to the transform";
  EXPECT_LT(p.y, 5.0f);
  EXPECT_NEAR(child->transform().position().x, 1, 1e-5f);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 0.05f) << "write-back is not a teleport";
  box->transform().SetPosition(Vec3(10, 10, 0));
  box->transform().SetRotation(90);
  Steps(1);
  EXPECT_NEAR(body->position().x, 10, 1e-4f);
  EXPECT_NEAR(body->position().y, 10 - 9.81f * 0.2f * 0.02f - 9.81f * 0.02f * 0.02f, 0.01f);
  EXPECT_NEAR(body->rotation(), 90, 1e-3f);
  EXPECT_NEAR(child->transform().position().y, box->transform().position().y + 1, 1e-4f);
}

// The write-back keeps its parent's placement between steps: whatever code does to the parents
// in between, the transform lands exactly where the body is.
TEST_F(PhysicsTest, WriteBackUnderMovedAndChangedParentsLandsOnTheBody) {
  GameObject* grand = scene.CreateObject("Grand");
  grand->transform().SetPosition(Vec3(1, 2, 0.5f));
  grand->transform().SetRotation(30);
  GameObject* holder = scene.CreateObject("Holder", grand);
  holder->transform().SetLocalPosition(Vec3(-2, 1, 0.25f));
  holder->transform().SetLocalRotation(-75);
  holder->transform().SetLocalScale(Vec3(2, -0.5f, 1));
  GameObject* other = scene.CreateObject("Other");
  other->transform().SetPosition(Vec3(-3, 4, 0));
  other->transform().SetRotation(140);
  GameObject* box = Box({0, 8});
  box->transform().SetParent(&holder->transform());
  auto* body = box->GetComponent<Rigidbody2D>();
  struct Case {
    const char* what;
    void (*change)(GameObject& grand, GameObject& holder, GameObject& other, GameObject& box);
  };
  const Case cases[] = {
      {"nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}},
      {"holder turned", [](GameObject&, GameObject& h, GameObject&, GameObject&) { h.transform().SetLocalRotation(20); }},
      {"holder scaled", [](GameObject&, GameObject& h, GameObject&, GameObject&) {
         h.transform().SetLocalScale(Vec3(-1, 3, 1));
       }},
      {"grandparent moved", [](GameObject& g, GameObject&, GameObject&, GameObject&) {
         g.transform().SetPosition(Vec3(5, -1, 2));
       }},
      {"under another parent", [](GameObject&, GameObject&, GameObject& o, GameObject& b) {
         b.transform().SetParent(&o.transform());
       }},
      {"back under the first", [](GameObject&, GameObject& h, GameObject&, GameObject& b) {
         b.transform().SetParent(&h.transform());
       }},
      {"to the top", [](GameObject&, GameObject&, GameObject&, GameObject& b) { b.transform().SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    c.change(*grand, *holder, *other, *box);
    for (int i = 0; i < 3; ++i) {
      Steps(1);
      ASSERT_TRUE(body->IsAwake()) << c.what;
      EXPECT_NEAR(box->transform().position().x, body->position().x, 1e-4f) << c.what;
      EXPECT_NEAR(box->transform().position().y, body->position().y, 1e-4f) << c.what;
      EXPECT_NEAR(box->transform().rotation(), body->rotation(), 1e-3f) << c.what;
    }
  }
}

// A body on the object of another body: the parent's write-back comes first, and the child's
// lands where its own body is under the parent's new pose.
TEST_F(PhysicsTest, ABodyUnderAMovingBodyLandsOnItsOwnBody) {
  GameObject* parent = Box({0, 10});
  parent->transform().SetRotation(25);
  GameObject* child = Box({3, 12});
  child->transform().SetParent(&parent->transform());
  auto* childBody = child->GetComponent<Rigidbody2D>();
  childBody->SetGravityScale(0);
  childBody->SetVelocity({1, 0});
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    EXPECT_NEAR(child->transform().position().x, childBody->position().x, 1e-4f) << "step " << i;
    EXPECT_NEAR(child->transform().position().y, childBody->position().y, 1e-4f) << "step " << i;
  }
}

// An awake world skips looking at its bodies' transforms when the last write-back moved nothing
// but those: a body below another body's object is still carried along, and a move by code
// still reaches its body.
TEST_F(PhysicsTest, AnAwakeWorldStillSeesTransformsMovedByCodeOrByAParentBody) {
  GameObject* leaf = Box({-5, 10});
  GameObject* carrier = Box({5, 10});
  GameObject* carried = Box({8, 10});
  carried->transform().SetParent(&carrier->transform());
  auto* carriedBody = carried->GetComponent<Rigidbody2D>();
  carriedBody->SetGravityScale(0);
  Steps(15);
  const float drop = 10 - carrier->transform().position().y;
  ASSERT_GT(drop, 0.3f);
  // It has no gravity of its own: it falls only as its parent's write-back carries it, a step behind.
  EXPECT_GT(10 - carriedBody->position().y, drop * 0.5f) << "carried along by its parent's write-back";
  leaf->transform().SetPosition(Vec2{-6, 20});
  Steps(1);
  auto* leafBody = leaf->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(leafBody->position().x, -6, 1e-4f);
  EXPECT_NEAR(leafBody->position().y, 20, 0.1f) << "moved by code between steps";
}

// A world at rest skips looking at its bodies' transforms until any transform changes: each way
// code can move a sleeping body still reaches it at the next step.
TEST_F(PhysicsTest, ASleepingWorldStillSeesTransformsMovedByCode) {
  struct Case {
    const char* what;
    void (*move)(GameObject& box, GameObject& holder);
  };
  const Case cases[] = {
      {"moved", [](GameObject& b, GameObject&) { b.transform().SetPosition(Vec2{4, 3}); }},
      {"moved locally", [](GameObject& b, GameObject&) { b.transform().SetLocalPosition(Vec3(-4, 3, 0)); }},
      {"its holder moved",
       [](GameObject& b, GameObject& h) {
         b.transform().SetParent(&h.transform());
         h.transform().SetPosition(Vec2{2, 6});
       }},
  };
  for (const Case& c : cases) {
    scene.DestroyImmediate(scene.Find("Box"));
    GameObject* holder = scene.CreateObject("Holder");
    GameObject* box = Box({0, 0.5f});
    Ground();
    auto* body = box->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 300 && body->IsAwake(); ++i) Steps(1);
    ASSERT_TRUE(body->IsSleeping()) << c.what;
    Steps(3);  // nothing moves
    c.move(*box, *holder);
    const Vec2 target = box->transform().position().xy();
    ASSERT_GT(target.y, 2) << c.what;
    Steps(1);
    EXPECT_NEAR(body->position().x, target.x, 1e-4f) << c.what;
    EXPECT_NEAR(body->position().y, target.y, 0.01f) << c.what << ": one step of falling at most";
  }
}

// Sets its body's velocity in the frame update, after the step: what a drag tool does.
class FrameMover : public Component {
  SANDBOX_COMPONENT(FrameMover)
 public:
  Vec2 set{3, 4};
  void OnFrame() override { gameObject().GetComponent<Rigidbody2D>()->SetVelocity(set); }
};
SANDBOX_DEFINE_COMPONENT(FrameMover)
void FrameMover::Describe(ClassBuilder<FrameMover>&) {}

TEST_F(PhysicsTest, FrameVelocityIsTheVelocityAfterTheFramesUpdates) {
  GameObject* box = Box({0, 5});
  auto* body = box->GetComponent<Rigidbody2D>();
  EXPECT_EQ(body->frameVelocity(), Vec2{}) << "nothing before the first frame";
  Steps(5);
  EXPECT_EQ(body->frameVelocity(), body->velocity()) << "falling: the step's velocity";
  box->AddComponent<FrameMover>();
  Steps(1);
  EXPECT_EQ(body->frameVelocity(), Vec2(3, 4)) << "a frame update's change is seen";
  body->SetVelocity({-1, 0});
  EXPECT_EQ(body->frameVelocity(), Vec2(3, 4)) << "changes between frames wait for the frame's end";
  box->GetComponent<FrameMover>()->SetEnabled(false);
  body->SetBodyType(RigidbodyType2D::Static);
  Steps(2);
  EXPECT_EQ(body->frameVelocity(), Vec2(3, 4)) << "a static body keeps the last one";
}

// Gives its sleeping body a velocity in the frame update, the ways code can.
class FrameKick : public Component {
  SANDBOX_COMPONENT(FrameKick)
 public:
  int how = 0;
  void OnFrame() override {
    auto* body = gameObject().GetComponent<Rigidbody2D>();
    if (how == 0) body->SetVelocity({3, 4});
    if (how == 1) body->AddForce({3, 4}, ForceMode2D::Impulse);
    if (how == 2) body->AddForceAtPosition({3, 4}, body->position(), ForceMode2D::Impulse);
    if (how == 3) {  // set, then the body is made again within the frame and set once more
      body->SetVelocity({1, 1});
      body->SetEnabled(false);
      body->SetEnabled(true);
      body->SetVelocity({3, 4});
    }
    SetEnabled(false);
  }
};
SANDBOX_DEFINE_COMPONENT(FrameKick)
void FrameKick::Describe(ClassBuilder<FrameKick>&) {}

// Only moving bodies note their velocity after the frame: a body asleep reads as at rest, and one
// that code sets moving in a frame update reads that, though it slept through the step.
TEST_F(PhysicsTest, FrameVelocityOfASleepingBodyIsZeroUntilCodeSetsItMoving) {
  Ground();
  const char* ways[] = {"velocity set", "impulse", "impulse at a point", "velocity set on a body made again"};
  for (int how = 0; how < 4; ++how) {
    GameObject* box = Box({static_cast<float>(how) * 3 - 3, 0.5f});
    auto* body = box->GetComponent<Rigidbody2D>();
    body->SetVelocity({0, -1});
    for (int i = 0; i < 300 && body->IsAwake(); ++i) Steps(1);
    ASSERT_TRUE(body->IsSleeping()) << ways[how];
    EXPECT_EQ(body->frameVelocity(), Vec2{}) << ways[how];
    box->AddComponent<FrameKick>()->how = how;
    Steps(1);
    EXPECT_EQ(body->frameVelocity(), Vec2(3, 4)) << ways[how];
  }
}

TEST_F(PhysicsTest, InterpolatedPoseLiesBetweenSteps) {
  GameObject* box = Box({0, 5});
  auto* body = box->GetComponent<Rigidbody2D>();
  body->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
  Steps(5);
  float before = body->position().y;
  scene.Tick(0.03);  // one step and half way to the next
  float after = body->position().y;
  EXPECT_NEAR(scene.time().interpolation, 0.5f, 1e-3f);
  EXPECT_NEAR(body->interpolatedPosition().y, (before + after) * 0.5f, 1e-4f);
}

// Box2D wants counter-clockwise convex polygons; a mirrored placement must not break that.
void ExpectValidPolygons(const Collider2D& c) {
  for (b2Fixture* f : c.fixtures()) {
    ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
    auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
    EXPECT_TRUE(poly->Validate());
    for (int i = 0; i < poly->m_count; ++i) {
      b2Vec2 e1 = poly->m_vertices[(i + 1) % poly->m_count] - poly->m_vertices[i];
      b2Vec2 e2 = poly->m_vertices[(i + 2) % poly->m_count] - poly->m_vertices[(i + 1) % poly->m_count];
      EXPECT_GT(b2Cross(e1, e2), 0) << "clockwise corner";
    }
  }
}

TEST_F(PhysicsTest, ScaleAndMirroringRebuildTheShapes) {
  GameObject* go = scene.CreateObject("Wedge");
  go->transform().SetPosition(Vec3(0, 0, 0));
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {0, 1}});  // a wedge pointing right
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.1f}));
  EXPECT_FALSE(poly->OverlapPoint({-1.5f, 0.1f}));
  go->transform().SetLocalScale(Vec3(-1, 1, 1));
  Steps(1);
  ExpectValidPolygons(*poly);
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 0.1f}));
  EXPECT_TRUE(poly->OverlapPoint({-1.5f, 0.1f}));
  go->transform().SetLocalScale(Vec3(-2, -2, 1));  // both axes: a half turn, twice the size
  Steps(1);
  ExpectValidPolygons(*poly);
  EXPECT_TRUE(poly->OverlapPoint({-3.5f, -0.2f}));
  EXPECT_NEAR(body->mass(), 1, 1e-6f) << "scale leaves the mass alone";
  // A box with an offset on a mirrored object sits on the other side.
  GameObject* side = scene.CreateObject("Side");
  auto* box = side->AddComponent<BoxCollider2D>();
  box->SetOffset({3, 0});
  side->transform().SetLocalScale(Vec3(-1, 1, 1));
  Steps(1);
  EXPECT_NEAR(box->bounds().center().x, -3, 1e-4f);
  ExpectValidPolygons(*box);
}

TEST_F(PhysicsTest, PolygonsOverTheCornerLimitOrConcaveAreSplit) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    Vec2 inside, outside;
  };
  std::vector<Vec2> round;
  for (int i = 0; i < 16; ++i) round.push_back(Vec2(1, 0).Rotated(-22.5f * static_cast<float>(i)));  // clockwise
  std::vector<Case> cases = {
      {"sixteen corners", round, {0.9f, 0}, {0.99f, 0.99f}},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {0.5f, 1.5f}, {1.5f, 1.5f}},
      {"comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       {2.5f, 1.5f}, {3.5f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = scene.CreateObject(c.name);
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPoints(c.points);
    EXPECT_GT(poly->shapeCount(), 1);
    float area = 0;
    for (b2Fixture* f : poly->fixtures()) {
      auto* shape = static_cast<b2PolygonShape*>(f->GetShape());
      EXPECT_LE(shape->m_count, 8);
      b2MassData md;
      shape->ComputeMass(&md, 1);
      area += md.mass;
    }
    float expected = 0;
    for (size_t i = 0; i < c.points.size(); ++i) expected += Vec2::Cross(c.points[i], c.points[(i + 1) % c.points.size()]);
    EXPECT_NEAR(area, std::fabs(expected) * 0.5f, 1e-3f) << "pieces cover the outline exactly";
    EXPECT_TRUE(poly->OverlapPoint(c.inside));
    EXPECT_FALSE(poly->OverlapPoint(c.outside));
    ExpectValidPolygons(*poly);
  }
}

TEST_F(PhysicsTest, CollidersFindTheirBodyAndFallBackToStatic) {
  GameObject* go = scene.CreateObject("Thing");
  go->transform().SetPosition(Vec3(0, 3, 0));
  auto* box = go->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Steps(5);
  EXPECT_EQ(go->transform().position().y, 3) << "static without a body";
  auto* body = go->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  Steps(5);
  EXPECT_LT(go->transform().position().y, 3);
  scene.DestroyImmediate(body);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(box->OverlapPoint(go->transform().position().xy())) << "still there, now static";
}

TEST_F(PhysicsTest, TemplatesBuildPhysicsComponentsByName) {
  Value v;
  std::string error;
  ASSERT_TRUE(Value::ParseJson(R"({"name":"Crate","position":[0,4],"components":[
      {"type":"BoxCollider2D","size":[2,1],"material":{"friction":0.8,"bounciness":0.5}},
      {"type":"Rigidbody2D","mass":2,"gravityScale":0.5}]})", v, error)) << error;
  Template t;
  ASSERT_TRUE(Template::FromValue(v, "crate.json", t, error)) << error;
  GameObject* go = scene.Instantiate(t);
  auto* box = go->GetComponent<BoxCollider2D>();
  auto* body = go->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(box && body);
  EXPECT_FLOAT_EQ(body->mass(), 2);
  EXPECT_FLOAT_EQ(box->bounciness(), 0.5f);
  EXPECT_NEAR(box->bounds().size().x, 2, 0.05f);
  Steps(10);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f * 0.2f, 0.02f);

  ASSERT_TRUE(Value::ParseJson(R"({"components":[{"type":"BoxCollider2D","material":{"grip":1}}]})", v, error));
  EXPECT_FALSE(Template::FromValue(v, "bad.json", t, error));
  EXPECT_NE(error.find("material"), std::string::npos) << error;
}

TEST_F(PhysicsTest, BodyMembersReadAndWriteTheLiveBody) {
  GameObject* box = Box({0, 5}, 2);
  auto* rb = box->GetComponent<Rigidbody2D>();
  Steps(1);
  ASSERT_NE(rb->body(), nullptr);
  const ComponentClass& cls = Rigidbody2D::StaticClass();
  auto set = [&](const char* member, const Value& v) {
    std::string error;
    EXPECT_TRUE(cls.FindMember(member)->set(*rb, v, error)) << member << ": " << error;
  };
  set("velocity", MemberTraits<Vec2>::Write(Vec2{3, 4}));
  set("angularVelocity", Value(90.0f));
  set("mass", Value(7.0f));
  EXPECT_NEAR(rb->body()->GetLinearVelocity().x, 3, 1e-5f);
  EXPECT_NEAR(rb->body()->GetLinearVelocity().y, 4, 1e-5f);
  EXPECT_NEAR(rb->body()->GetAngularVelocity() * kRad2Deg, 90, 1e-3f);
  EXPECT_NEAR(rb->body()->GetMass(), 7, 1e-5f);
  // Read back after some steps: what gravity made of the speed, not what was written.
  Steps(10);
  Value v = cls.FindMember("velocity")->get(*rb);
  Vec2 read;
  std::string error;
  ASSERT_TRUE(MemberTraits<Vec2>::Read(v, read, error)) << error;
  EXPECT_NEAR(read.y, rb->body()->GetLinearVelocity().y, 1e-5f);
  EXPECT_LT(read.y, 4 - 1);
  // The body type goes to the body too: a static body no longer falls.
  set("bodyType", MemberTraits<RigidbodyType2D>::Write(RigidbodyType2D::Static));
  EXPECT_EQ(rb->body()->GetType(), b2_staticBody);
  float y = box->transform().position().y;
  Steps(5);
  EXPECT_FLOAT_EQ(box->transform().position().y, y);
  // The guards stay: a non-finite speed is refused and the body keeps its own.
  set("bodyType", MemberTraits<RigidbodyType2D>::Write(RigidbodyType2D::Dynamic));
  set("velocity", MemberTraits<Vec2>::Write(Vec2{1, 0}));
  cls.FindMember("velocity")
      ->set(*rb, MemberTraits<Vec2>::Write(Vec2{std::numeric_limits<float>::infinity(), 0}), error);
  EXPECT_NEAR(rb->body()->GetLinearVelocity().x, 1, 1e-5f);
}

}  // namespace
}  // namespace physics_test
