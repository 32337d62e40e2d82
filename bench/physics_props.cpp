// 1000 crates dropped into a container, in two cases: "props-awake" keeps every crate awake (the
// cost of a moving pile: 600 settling steps, then 600 measured), "props-sleeping" settles until
// the whole pile sleeps and measures the quiet world.
#include "PhysicsBench.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr int kColumns = 25, kRows = 40;
constexpr float kCrate = 0.8f, kGap = 0.9f, kMass = 2.0f;
// The container: floor and two walls, half sizes and centres.
struct Wall {
  float x, y, hw, hh;
};
constexpr Wall kWalls[] = {{0, -0.5f, 14, 0.5f}, {-13.5f, 20, 0.5f, 20}, {13.5f, 20, 0.5f, 20}};
float CrateX(int c) { return (static_cast<float>(c) - (kColumns - 1) * 0.5f) * kGap; }
float CrateY(int r) { return 0.6f + static_cast<float>(r) * kGap; }

enum class Mode { Awake, Sleeping };

// Both sides settle the same way: an awake pile never sleeps; a sleeping one steps on until
// every crate sleeps (or a long while has passed, which the awake count then shows).
void Settle(b2World& world, Mode mode, const std::function<void(int)>& step) {
  if (mode == Mode::Awake)
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) b->SetSleepingAllowed(false);
  step(bench::kSettleSteps);
  if (mode == Mode::Sleeping)
    for (int i = 0; i < 100 && bench::AwakeBodies(world) > 0; ++i) step(50);
}

bench::Side Ours(Mode mode) {
  using namespace engine;
  auto scene = std::make_shared<Scene>("props");
  scene->time().fixedDeltaTime = bench::kStep;
  auto& world = scene->System<PhysicsWorld>();
  for (const Wall& w : kWalls) {
    GameObject* go = scene->CreateObject("Wall");
    go->SetActive(false);
    go->transform().SetPosition(Vec3(w.x, w.y, 0));
    go->AddComponent<BoxCollider2D>()->SetSize({w.hw * 2, w.hh * 2});
    go->SetActive(true);
  }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // Assembled inactive, as templates are, so the body is made once with its final shape.
      GameObject* go = scene->CreateObject("Crate");
      go->SetActive(false);
      go->transform().SetPosition(Vec3(CrateX(c), CrateY(r), 0));
      go->AddComponent<Rigidbody2D>()->SetMass(kMass);
      go->AddComponent<BoxCollider2D>()->SetSize({kCrate, kCrate});
      bench::AddInert(go);
      go->SetActive(true);
    }
  Settle(world.world(), mode, [&](int n) { scene->RunFrames(n, bench::kStep); });
  bench::ReportAwake("ours", world.world());
  return {[scene](int n) { scene->RunFrames(n, bench::kStep); }, scene};
}

bench::Side Raw(Mode mode) {
  auto world = std::make_shared<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;  // our world keeps one static body for joints to the world
  world->CreateBody(&groundDef);
  for (const Wall& w : kWalls) {
    b2BodyDef d;
    d.position.Set(w.x, w.y);
    b2PolygonShape s;
    s.SetAsBox(w.hw, w.hh);
    b2FixtureDef f;
    f.shape = &s;
    f.friction = 0.4f;  // our colliders' default
    world->CreateBody(&d)->CreateFixture(&f);
  }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(CrateX(c), CrateY(r));
      d.angularDamping = 0.05f;
      b2PolygonShape s;
      s.SetAsBox(kCrate * 0.5f, kCrate * 0.5f);
      b2FixtureDef f;
      f.shape = &s;
      f.density = 1;
      f.friction = 0.4f;
      b2Body* body = world->CreateBody(&d);
      body->CreateFixture(&f);
      bench::SetMass(body, kMass);
    }
  auto step = [world](int n) {
    for (int i = 0; i < n; ++i) world->Step(bench::kStep, 16, 16);
  };
  Settle(*world, mode, step);
  bench::ReportAwake("raw", *world);
  return {step, world};
}
}  // namespace

int main(int argc, char** argv) {
  engine::RegisterPhysicsClasses();
  return bench::Main(argc, argv,
                     {{"props-awake", [] { return Ours(Mode::Awake); }, [] { return Raw(Mode::Awake); }, 1.05},
                      {"props-sleeping", [] { return Ours(Mode::Sleeping); }, [] { return Raw(Mode::Sleeping); }, 1.2}});
}
