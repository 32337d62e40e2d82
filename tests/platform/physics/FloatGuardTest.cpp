// Numbers physics cannot take (finite as doubles but not as floats, non-finite, a zero-length ray)
// used to reach Box2D, whose asserts abort the game. Each must be refused with an error naming the
// object, and every body must stay finite.
#include <functional>

#include "PhysicsFixture.h"
#include "platform/Template.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "support/LogCapture.h"

namespace physics_test {
namespace {

// The largest float is about 3.4e38, so 1e39 cannot be handed to a setter that takes floats. Cases
// that act in code pass infinity instead, even where their name says 1e39, while the templates
// carry the number itself as JSON text.
constexpr float kInf = std::numeric_limits<float>::infinity();

// False for NaN as well as for infinity, in either component.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The unit box starts with its centre at y = 2, so it is still falling when a case acts on it
// after two steps.
const char* kCrate = R"({"name": "Crate", "position": [0, 2], "components": [
    {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D"}]})";

class FloatGuard : public PhysicsTest {
 protected:
  // Parsing must succeed even for a template with a number out of range: the refusal is expected
  // later, in the log, under the object's name. The checks are EXPECT because ASSERT cannot be
  // used in a function that returns a value, so a failed parse is reported and the call goes on to
  // instantiate.
  GameObject* Spawn(const std::string& json) {
    Value v;
    std::string error;
    EXPECT_TRUE(Value::ParseJson(json, v, error)) << error;
    Template t;
    EXPECT_TRUE(Template::FromValue(v, "guard.json", t, error)) << error;
    return scene.Instantiate(t);
  }
  // Every body physics has: finite (one under a broken parent is left without a body).
  void ExpectAllFinite() {
    std::vector<Rigidbody2D*> bodies;
    for (GameObject* root : scene.roots()) root->GetComponentsInChildren(bodies, true);
    for (Rigidbody2D* b : bodies) {
      if (!b->body()) continue;
      SCOPED_TRACE(b->gameObject().Path());
      EXPECT_TRUE(Finite(b->position())) << b->position().x;
      EXPECT_TRUE(std::isfinite(b->rotation()));
      EXPECT_TRUE(Finite(b->velocity()));
      // The step writes the body's pose back to the transform, so the transform is checked too and
      // not just the body.
      EXPECT_TRUE(Finite(b->transform().position().xy()));
    }
  }
};

// Each row spawns its template on a fresh ground, lets it run, applies its change if it has one,
// runs on, and then looks for the error and for numbers that are not finite. A new kind of bad
// input needs just a new row.
TEST_F(FloatGuard, BadNumbersAreRefusedNamingTheObject) {
  using Act = std::function<void(GameObject & crate, PhysicsWorld & world)>;
  struct Case {
    const char* name;
    std::string json;
    // Null when the template alone carries the bad number.
    Act act;
    // Null when no message is looked for; the row then checks only that the scene runs on with
    // finite bodies.
    const char* refused;  // expected in the error, after the object's name
  } cases[] = {
      {"spawned at 1e39", R"({"name": "Crate", "position": [1e39, 2], "components": [
          {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]})",
       nullptr, "Crate (BoxCollider2D): refused position"},
      {"rotation 1e39 in a template", R"({"name": "Crate", "rotation": 1e39, "components": [
          {"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]})",
       nullptr, "Crate (BoxCollider2D): refused rotation"},
      {"a static collider at 1e39", R"({"name": "Wall", "position": [0, 1e39], "components": [
          {"type": "BoxCollider2D"}]})",
       nullptr, "Wall (BoxCollider2D): refused position"},
      {"a body under a parent turned by 1e39", R"({"name": "Crate", "rotation": 1e39, "children": [
          {"name": "Lid", "position": [0, 1], "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]}]})",
       nullptr, "Crate/Lid (Rigidbody2D): refused position"},
      {"negative drag", R"({"name": "Crate", "components": [{"type": "BoxCollider2D"},
          {"type": "Rigidbody2D", "drag": -1}]})",
       nullptr, "Crate (Rigidbody2D): refused drag -1"},
      {"velocity 1e39 in a template", R"({"name": "Crate", "components": [{"type": "BoxCollider2D"},
          {"type": "Rigidbody2D", "velocity": [1e39, 0]}]})",
       nullptr, "Crate (Rigidbody2D): refused velocity"},
      {"a box 1e39 wide", R"({"name": "Crate", "components": [{"type": "BoxCollider2D", "size": [1e39, 1]},
          {"type": "Rigidbody2D"}]})",
       nullptr, "Crate (BoxCollider2D): refused size[0]"},
      {"a polygon point at 1e39", R"({"name": "Crate", "components": [{"type": "PolygonCollider2D",
          "points": [[0, 0], [1, 0], [1e39, 1]]}, {"type": "Rigidbody2D"}]})",
       nullptr, "Crate (PolygonCollider2D): refused points[2][0]"},
      {"a box that overflows once scaled", R"({"name": "Crate", "scale": [3, 1, 1], "components": [
          {"type": "BoxCollider2D", "size": [3e38, 1]}, {"type": "Rigidbody2D"}]})",
       nullptr, "Crate (BoxCollider2D): refused shape"},
      {"a box finite once scaled whose mass overflows", R"({"name": "Crate", "scale": [2, 1, 1], "components": [
          {"type": "BoxCollider2D", "size": [3e38, 1]}, {"type": "Rigidbody2D"}]})",
       nullptr, "Crate (BoxCollider2D): refused shape"},
      // Tiny for how far out it sits: nothing of its inertia is left once moved to its centre.
      {"a 1 cm box 17 m from its body", R"({"name": "Crate", "components": [{"type": "Rigidbody2D"},
          {"type": "BoxCollider2D", "size": [0.01, 0.01], "offset": [17, 0.37]}]})",
       nullptr, "Crate (BoxCollider2D): refused shape"},
      {"a 1 cm ball 31 m from its body", R"({"name": "Crate", "components": [{"type": "Rigidbody2D"},
          {"type": "CircleCollider2D", "radius": 0.01, "offset": [31, 0.37]}]})",
       nullptr, "Crate (CircleCollider2D): refused shape"},
      {"a static body with a 1 cm box 17 m out made dynamic", R"({"name": "Crate", "components": [
          {"type": "Rigidbody2D", "bodyType": 2},
          {"type": "BoxCollider2D", "size": [0.01, 0.01], "offset": [17, 0.37]}]})",
       [](GameObject& c, PhysicsWorld&) {
         // Per unit of mass, a 1 cm square has about 1.7e-5 of inertia about its own centre, while
         // 17 m of offset adds about 289. Floats near 289 are about 3e-5 apart, so taking the
         // offset's share away again leaves nothing usable. A static body does not turn, so this
         // matters only at the switch to dynamic.
         auto* b = c.GetComponent<Rigidbody2D>();
         b->SetBodyType(RigidbodyType2D::Dynamic);
         // The refused switch must leave the old type in place, not a body that is half changed.
         EXPECT_EQ(b->bodyType(), RigidbodyType2D::Static);
       },
       "Crate (Rigidbody2D): refused turning body"},
      {"a body that does not turn, with a 1 cm box 17 m out, let turn", R"({"name": "Crate", "components": [
          {"type": "Rigidbody2D", "freezeRotation": true},
          {"type": "BoxCollider2D", "size": [0.01, 0.01], "offset": [17, 0.37]}]})",
       [](GameObject& c, PhysicsWorld&) { c.GetComponent<Rigidbody2D>()->SetFreezeRotation(false); },
       "Crate (Rigidbody2D): refused turning body"},
      {"a centre of mass set 1e5 out", kCrate,
       [](GameObject& c, PhysicsWorld&) {
         auto* b = c.GetComponent<Rigidbody2D>();
         // The distance squared is 1e10, where floats are 1024 apart, so the unit box's own
         // inertia of 1/6 would vanish beside it. The row does not pin down how the value is
         // handled, only that thirty more steps stay finite.
         b->SetCenterOfMass({1e5f, 0});
       },
       nullptr},
      {"a hinge limit of 1e39", R"({"name": "Crate", "components": [{"type": "BoxCollider2D"},
          {"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "useLimits": true, "lowerAngle": 1e39}]})",
       nullptr, "Crate (HingeJoint2D): refused lowerAngle"},
      // Zero scales are no error: the shapes that would have no size are left out.
      {"scale [0, 0, 0] in a template, every kind of shape and a joint", R"({"name": "Crate", "children": [
          {"name": "Arm", "position": [1, 0], "scale": [0, 0, 0], "components": [{"type": "BoxCollider2D"},
            {"type": "CircleCollider2D"}, {"type": "CapsuleCollider2D"}, {"type": "EdgeCollider2D", "edgeRadius": 0.1,
             "points": [[0, 0], [1, 0]]}, {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
            {"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "connectedBody": "Pin"}]},
          {"name": "Pin", "scale": [0, 0, 0], "components": [{"type": "CircleCollider2D"}, {"type": "Rigidbody2D"},
            {"type": "SliderJoint2D"}]}]})",
       nullptr, nullptr},
      {"localScale [0, 0, 0]", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.transform().SetLocalScale(Vec3(0, 0, 0)); }, nullptr},
      {"localScale [1e39, 1, 1]", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.transform().SetLocalScale(Vec3(kInf, 1, 1)); },
       "Crate (BoxCollider2D): refused scale"},
      {"a transform moved to 1e39", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.transform().SetPosition(Vec3(kInf, 0, 0)); },
       "Crate (Rigidbody2D): refused position"},
      {"a transform turned to 1e39", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.transform().SetRotation(kInf); },
       "Crate (Rigidbody2D): refused rotation"},
      {"velocity", kCrate,
       [](GameObject& c, PhysicsWorld&) {
         c.GetComponent<Rigidbody2D>()->SetVelocity({kInf, 0});
       },
       "Crate (Rigidbody2D): refused velocity"},
      {"angular velocity", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.GetComponent<Rigidbody2D>()->SetAngularVelocity(-kInf); },
       "Crate (Rigidbody2D): refused angularVelocity"},
      {"a force of 3e38 on a feather", kCrate,
       [](GameObject& c, PhysicsWorld&) {
         auto* b = c.GetComponent<Rigidbody2D>();
         // Both numbers are finite floats, but an impulse of 3e38 on a mass of 1e-6 asks for a
         // speed of 3e44, which overflows. Checking the force alone would not catch this.
         b->SetMass(1e-6f);
         b->AddForce({3e38f, 0}, ForceMode2D::Impulse);
       },
       "Crate (Rigidbody2D): refused force"},
      {"an infinite force at a point", kCrate,
       [](GameObject& c, PhysicsWorld&) {
         c.GetComponent<Rigidbody2D>()->AddForceAtPosition({0, kInf}, {1, 1});
       },
       "Crate (Rigidbody2D): refused force"},
      {"a torque of 3e38", kCrate,
       [](GameObject& c, PhysicsWorld&) {
         // Finite by itself, but a unit box of mass 1 has an inertia of 1/6, so the angular speed
         // would be 1.8e39, past the float range.
         c.GetComponent<Rigidbody2D>()->AddTorque(3e38f, ForceMode2D::Impulse);
       },
       "Crate (Rigidbody2D): refused torque"},
      {"moved to infinity", kCrate,
       [](GameObject& c, PhysicsWorld&) {
         c.GetComponent<Rigidbody2D>()->MovePosition({0, -kInf});
       },
       "Crate (Rigidbody2D): refused position"},
      {"turned to infinity", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.GetComponent<Rigidbody2D>()->MoveRotation(kInf); },
       "Crate (Rigidbody2D): refused rotation"},
      {"a friction joint told to hold a negative force", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.AddComponent<FrictionJoint2D>()->SetMaxForce(-1); },
       "Crate (FrictionJoint2D): refused maxForce"},
      {"a hinge told an infinite motor speed", kCrate,
       [](GameObject& c, PhysicsWorld&) { c.AddComponent<HingeJoint2D>()->SetMotorSpeed(kInf); },
       "Crate (HingeJoint2D): refused motorSpeed"},
      {"a ray from 3e38, too short to survive rounding", kCrate,
       [](GameObject&, PhysicsWorld& w) {
         // Floats near 3e38 are about 2e31 apart, so adding 10 gives the start point again and the
         // ray has no length.
         EXPECT_EQ(w.Raycast({3e38f, 0}, {1, 0}, 10).collider, nullptr);
       },
       "Physics: refused ray"},
      {"a ray from infinity", kCrate,
       [](GameObject&, PhysicsWorld& w) {
         // A refused query answers like one that hit nothing, so a caller still gets a usable
         // result.
         EXPECT_TRUE(w.RaycastAll({-kInf, 2}, {1, 0}).empty());
       },
       "Physics: refused ray"},
      {"a circle query at infinity", kCrate,
       [](GameObject&, PhysicsWorld& w) {
         Collider2D* out[4];
         // With a count of 0, no entry of the uninitialised array may be read.
         EXPECT_EQ(w.OverlapCircle({kInf, 0}, 1, out), 0);
       },
       "Physics: refused circle"},
      {"a box query of infinite size", kCrate,
       [](GameObject&, PhysicsWorld& w) {
         Collider2D* out[4];
         // One bad component is enough to refuse the size, though the height is fine.
         EXPECT_EQ(w.OverlapBox({0, 0}, {kInf, 1}, 0, out), 0);
       },
       "Physics: refused box"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (GameObject* root : scene.roots()) scene.DestroyImmediate(root);
    Ground();
    // Made anew for each row, so an earlier row's errors cannot satisfy this one, and before the
    // spawn, because many rows are refused while the template is being built.
    testing_support::LogCapture log;
    GameObject* crate = Spawn(c.json);
    // Lets the world take the new objects in first, so the change meets a body that is already
    // simulated.
    Steps(2);
    if (c.act) c.act(*crate, *world);
    // Changes to a transform reach physics at the next step, so those rows log their error here
    // and not inside the change. The further steps give a bad number that slipped through time to
    // spread.
    Steps(30);
    if (c.refused) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.refused)) << (log.lines.empty() ? "" : log.lines[0].text);
    }
    ExpectAllFinite();
  }
}

TEST_F(FloatGuard, ARefusedValueLeavesTheLastGoodState) {
  Ground();
  GameObject* crate = Spawn(kCrate);
  auto* body = crate->GetComponent<Rigidbody2D>();
  auto* box = crate->GetComponent<BoxCollider2D>();
  // The centre falls from 2 to 0.5, which takes about 0.55 s or 28 steps of 0.02 s, so 40 steps
  // leave time to settle.
  Steps(40);  // resting on the ground
  body->SetVelocity({1, 0});
  Vec2 at = crate->transform().position().xy();
  Vec2 size = box->bounds().size();

  // Starts after the good setup, so the count at the end covers just the refused values.
  testing_support::LogCapture log;
  body->SetVelocity({kInf, 0});
  body->SetDrag(-2);
  EXPECT_EQ(body->velocity(), Vec2(1, 0));
  EXPECT_EQ(body->drag(), 0);
  // The product overflows to infinity. Only x is bad.
  crate->transform().SetPosition(Vec3(1e30f * 1e10f, 5, 0));
  // A zero scale alone is no error and would leave the shape out; the infinite y is what makes the
  // whole scale refused.
  crate->transform().SetLocalScale(Vec3(0, kInf, 1));
  Steps(1);
  // The transform gets the body's pose back, and the velocity of 1 that survived the refusal
  // carries it 0.02 in one step.
  EXPECT_NEAR(crate->transform().position().x, at.x + 0.02f, 0.01f) << "back where it was, moving on";
  EXPECT_EQ(box->bounds().size(), size) << "the shape it had stays";
  // Still one shape: the zero in the refused scale must not have removed it.
  EXPECT_EQ(box->shapeCount(), 1);

  // Once the values are good again, they are taken.
  crate->transform().SetLocalScale(Vec3(2, 1, 1));
  crate->transform().SetPosition(Vec3(3, 1, 0));
  Steps(1);
  EXPECT_NEAR(box->bounds().size().x, 2, 0.05f);
  // The new x of 3 plus one step at speed 1 gives 3.02, so the velocity also survives the move by
  // code.
  EXPECT_NEAR(body->position().x, 3.02f, 0.01f);
  // One error for each refused value: two from the setters and two from the step. Putting good
  // values in afterwards adds none.
  EXPECT_EQ(log.lines.size(), 4u) << "velocity, drag, position, scale";
}

}  // namespace
}  // namespace physics_test
