// 50 chains of 14 links hung by hinges with break forces: 600 settling steps, then 600 measured.
#include "PhysicsBench.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr int kChains = 50, kLinks = 14;
constexpr float kLinkW = 0.2f, kLinkH = 0.5f, kMass = 1.0f, kSpacing = 2.0f, kTop = 20;
// Set on the engine's hinges only: Box2D's revolute joints have no break limit to match them in
// Raw.
constexpr float kBreakForce = 1e5f, kBreakTorque = 1e5f;
// Each chain starts out sideways so it swings for the whole run.
float LinkX(int chain, int link) { return static_cast<float>(chain) * kSpacing + static_cast<float>(link) * kLinkH; }
// The link's left end, which is also the right end of the link before it: 3 - 0.25 = 2.75 for
// chain 1, link 2.
float AnchorX(int chain, int link) { return LinkX(chain, link) - kLinkH * 0.5f; }

bench::Side Ours() {
  using namespace engine;
  auto scene = std::make_shared<Scene>("joints");
  scene->time().fixedDeltaTime = bench::kStep;
  scene->System<PhysicsWorld>();
  for (int c = 0; c < kChains; ++c) {
    Rigidbody2D* previous = nullptr;
    for (int l = 0; l < kLinks; ++l) {
      GameObject* go = scene->CreateObject("Link");
      go->SetActive(false);  // assembled as templates are
      go->transform().SetPosition(Vec3(LinkX(c, l), kTop, 0));
      auto* body = go->AddComponent<Rigidbody2D>();
      body->SetMass(kMass);
      go->AddComponent<BoxCollider2D>()->SetSize({kLinkH, kLinkW});
      auto* hinge = go->AddComponent<HingeJoint2D>();
      hinge->SetAnchor({-kLinkH * 0.5f, 0});
      hinge->SetBreakForce(kBreakForce);
      hinge->SetBreakTorque(kBreakTorque);
      // A chain's first hinge gets no connected body and hangs from the world; Raw matches this by
      // starting each chain at its ground body.
      if (previous) hinge->SetConnectedBody(previous);
      bench::AddInert(go);
      go->SetActive(true);
      previous = body;
    }
  }
  scene->RunFrames(bench::kSettleSteps, bench::kStep);
  return {[scene](int n) { scene->RunFrames(n, bench::kStep); }, scene};
}

bench::Side Raw() {
  auto world = std::make_shared<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef gd;
  b2Body* ground = world->CreateBody(&gd);  // as our world's own ground body
  for (int c = 0; c < kChains; ++c) {
    b2Body* previous = ground;
    for (int l = 0; l < kLinks; ++l) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(LinkX(c, l), kTop);
      d.angularDamping = 0.05f;
      b2Body* body = world->CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(kLinkH * 0.5f, kLinkW * 0.5f);
      b2FixtureDef f;
      f.shape = &s;
      f.density = 1;
      f.friction = 0.4f;
      body->CreateFixture(&f);
      // CreateFixture has just derived the mass from the density, 0.5 * 0.2 * 1 = 0.1, so the
      // wanted mass has to be set after it.
      bench::SetMass(body, kMass);
      b2RevoluteJointDef j;
      // Initialize converts this world point to local anchors using where both bodies stand now,
      // so they must be placed first. On the new body it gives (-0.25, 0), the anchor Ours sets.
      j.Initialize(previous, body, b2Vec2(AnchorX(c, l), kTop));
      world->CreateJoint(&j);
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
  return bench::Main(argc, argv, "joints", Ours, Raw, 1.3);
}
