// 100 rigid wires and 100 steel bindings between 200 crates: ten chains of twenty crates, each
// hung at one end from a point in the world by a rigid wire and starting out sideways so that
// it swings for the whole run; along a chain, steel bindings and rigid wires take turns. The
// game's side carries the wire components (line, per-frame follow, break checks); the raw side
// the same bodies and joints in Box2D alone.
#include "PhysicsBench.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "wires/RigidWireBehaviour.h"
#include "wires/SteelBindingBehaviour.h"
#include "wires/WireClasses.h"

namespace {
constexpr int kChains = 10, kCrates = 20;
constexpr float kSize = 0.4f, kGap = 0.6f, kMass = 1.0f, kSpacing = 14.0f, kTop = 30;
float CrateX(int chain, int crate) {
  return static_cast<float>(chain) * kSpacing + static_cast<float>(crate) * kGap;
}
// Crate k is held to crate k-1 (or, for the first, to the world): a rigid wire from its left
// edge to the right edge of the one before, a steel binding at the point between them.
float LeftEdge(int chain, int crate) { return CrateX(chain, crate) - kSize * 0.5f; }
float PreviousRightEdge(int chain, int crate) { return CrateX(chain, crate) - kGap + kSize * 0.5f; }
float JoinX(int chain, int crate) { return CrateX(chain, crate) - kGap * 0.5f; }
// Even joins are rigid wires (the first of them to the world), odd ones steel bindings.
bool IsRigid(int crate) { return crate % 2 == 0; }

bench::Side Ours() {
  using namespace engine;
  auto scene = std::make_shared<Scene>("wires");
  scene->time().fixedDeltaTime = bench::kStep;
  scene->System<PhysicsWorld>();
  for (int c = 0; c < kChains; ++c) {
    Rigidbody2D* previous = nullptr;
    for (int k = 0; k < kCrates; ++k) {
      GameObject* go = scene->CreateObject("Crate");
      go->transform().SetPosition(Vec3(CrateX(c, k), kTop, 0));
      auto* body = go->AddComponent<Rigidbody2D>();
      body->SetMass(kMass);
      go->AddComponent<BoxCollider2D>()->SetSize({kSize, kSize});
      bench::AddInert(go);
      // As the tools make them: the joint with its settings, the connected body last, then the wire.
      if (IsRigid(k)) {
        auto* j = go->AddComponent<DistanceJoint2D>();
        j->SetAutoConfigureConnectedAnchor(false);
        j->SetAnchor({-kSize * 0.5f, 0});
        j->SetEnableCollision(true);
        j->SetConnectedAnchor(previous ? Vec2{kSize * 0.5f, 0} : Vec2{PreviousRightEdge(c, k), kTop});
        j->SetConnectedBody(previous);
        auto* w = go->AddComponent<game::RigidWireBehaviour>();
        w->typedJoint = j;
      } else {
        auto* j = go->AddComponent<FixedJoint2D>();
        j->SetAnchor({-kGap * 0.5f, 0});
        j->SetBreakForce(game::SteelBindingBehaviour::BreakForce);
        j->SetBreakTorque(game::SteelBindingBehaviour::BreakTorque);
        j->SetConnectedBody(previous);
        auto* w = go->AddComponent<game::SteelBindingBehaviour>();
        w->typedJoint = j;
        w->localRenderEndpoint = {kGap * 0.5f, 0};
      }
      previous = body;
    }
  }
  scene->RunFrames(bench::kSettleSteps, bench::kStep);
  return {[scene](int n) { scene->RunFrames(n, bench::kStep); }, scene};
}

bench::Side Raw() {
  auto world = std::make_shared<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef gd;
  b2Body* ground = world->CreateBody(&gd);
  for (int c = 0; c < kChains; ++c) {
    b2Body* previous = nullptr;
    for (int k = 0; k < kCrates; ++k) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(CrateX(c, k), kTop);
      d.angularDamping = 0.05f;
      b2Body* body = world->CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(kSize * 0.5f, kSize * 0.5f);
      b2FixtureDef f;
      f.shape = &s;
      f.density = 1;
      f.friction = 0.4f;
      body->CreateFixture(&f);
      bench::SetMass(body, kMass);
      b2Body* other = previous ? previous : ground;
      if (IsRigid(k)) {
        b2DistanceJointDef j;
        j.bodyA = other;
        j.bodyB = body;
        b2Vec2 a(PreviousRightEdge(c, k), kTop), b(LeftEdge(c, k), kTop);
        j.localAnchorA = other->GetLocalPoint(a);
        j.localAnchorB = body->GetLocalPoint(b);
        j.length = std::max((b - a).Length(), b2_linearSlop);
        j.minLength = j.length;
        j.maxLength = j.length;
        j.collideConnected = true;
        world->CreateJoint(&j);
      } else {
        b2WeldJointDef j;
        j.Initialize(other, body, b2Vec2(JoinX(c, k), kTop));
        world->CreateJoint(&j);
      }
      previous = body;
    }
  }
  auto step = [world](int n) {
    for (int i = 0; i < n; ++i) world->Step(bench::kStep, 16, 16);
  };
  step(bench::kSettleSteps);
  return {step, world};
}
}  // namespace

int main(int argc, char** argv) {
  engine::RegisterPhysicsClasses();
  game::RegisterWireClasses();
  return bench::Main(argc, argv, "wires", Ours, Raw, 1.3);
}
