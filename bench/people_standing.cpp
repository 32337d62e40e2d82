// People standing on one floor, in crowds of 25, 100 and 400 ("people-25", ...): 600 settling
// steps, then 600 measured frames of one physics step each. The raw side builds the same
// bodies, shapes, hinges and motors from the same template and runs the standing controller
// (upright torque, damping, motors towards the rest pose) by hand, so the ratio is the cost of
// the game's limb and person code and the layer. BENCH_PEOPLE=N runs one crowd of N instead (a
// few are enough under a heap profiler); BENCH_BOX2D_SHARE=1 prints both worlds' bodies,
// fixtures and contacts and, each turn, Box2D's own step time inside ours, which tells the
// game's overhead apart from a Box2D world that works harder. Before measuring, both worlds
// re-make their broad-phase boxes, so neither side's contact count depends on how its crowd
// happened to land (BENCH_KEEP_BROADPHASE=1 keeps them as they fell).
#include <malloc.h>

#include <cmath>

#include "PhysicsBench.h"
#include "bodies/BodiesClasses.h"
#include "bodies/LimbBehaviour.h"
#include "bodies/PersonBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"

namespace {
constexpr float kSpacing = 3, kStandY = 1.0f;
float PersonX(int i) { return static_cast<float>(i) * kSpacing; }

const engine::Template& Human() {
  static engine::Template t = [] {
    std::string error;
    const engine::Template* h = engine::Resources::LoadTemplate("Prefabs/People/Human", &error);
    if (!h) {
      std::fprintf(stderr, "no human template: %s\n", error.c_str());
      std::exit(1);
    }
    engine::Template copy = *h;
    copy.root.components[0].members.Set("RandomisedSize", false);  // the raw twin is one size
    return copy;
  }();
  return t;
}

size_t HeapInUse() {
  struct mallinfo2 m = mallinfo2();
  // Large chunks are mapped, not in the arena; objects and components have a pool of their own.
  return m.uordblks + m.hblkhd + engine::Object::PooledBytes();
}

const engine::Value* Member(const engine::TemplateNode& n, const char* type, const char* name) {
  for (const auto& c : n.components)
    if (c.cls && c.cls->name() == type) return c.members.Find(name);
  return nullptr;
}
float Num(const engine::TemplateNode& n, const char* type, const char* name, float fallback) {
  const engine::Value* v = Member(n, type, name);
  return v && v->IsNumber() ? static_cast<float>(v->AsDouble()) : fallback;
}
engine::Vec2 Vec(const engine::TemplateNode& n, const char* type, const char* name) {
  const engine::Value* v = Member(n, type, name);
  if (!v || !v->IsArray() || v->Size() < 2) return {};
  return {static_cast<float>(v->AsArray()[0].AsDouble()), static_cast<float>(v->AsArray()[1].AsDouble())};
}
bool HasComponent(const engine::TemplateNode& n, const char* type) {
  for (const auto& c : n.components)
    if (c.cls && c.cls->name() == type) return true;
  return false;
}
std::string ParentOf(const engine::TemplateNode& n) {
  for (const auto& c : n.components)
    if (c.cls && c.cls->name() == "HingeJoint2D")
      for (const auto& [name, refs] : c.refs)
        if (name == "connectedBody" && !refs.empty()) return refs[0].path;
  return "";
}

// After settling, both worlds' broad-phase boxes are made again around the standing bodies (see
// bench::RefreshBroadPhase), unless BENCH_KEEP_BROADPHASE=1 asks for the boxes as the fall left them.
bool KeepBroadPhase() { return std::getenv("BENCH_KEEP_BROADPHASE") != nullptr; }

struct Memory {
  size_t oursAtSpawn = 0, oursStanding = 0, raw = 0;
};
std::map<int, Memory> memory;  // by crowd size

// An empty world with a floor long enough for the crowd.
std::shared_ptr<engine::Scene> FloorScene(int people) {
  using namespace engine;
  auto scene = std::make_shared<Scene>("people");
  scene->MakeActive();
  scene->time().fixedDeltaTime = bench::kStep;
  scene->System<PhysicsWorld>();
  scene->CreateObject("World")->AddComponent<game::Global>();
  GameObject* floor = scene->CreateObject("Floor");
  floor->transform().SetPosition(Vec3(PersonX(people) / 2, -0.5f, 0));
  floor->AddComponent<BoxCollider2D>()->SetSize({PersonX(people) + 20, 1});
  scene->RunFrames(1, bench::kStep);
  return scene;
}

bench::Side Ours(int people) {
  using namespace engine;
  static const bool warmed = [] {
    // What the first person loads once for the whole program (the sound device and its
    // mixer, the landing clips) is not any one person's memory: one person lands and stands
    // in a scene of its own before the crowd is counted.
    auto warm = FloorScene(1);
    warm->Instantiate(Human(), Vec3(PersonX(0), kStandY, 0), 0);
    warm->RunFrames(bench::kSettleSteps / 4, bench::kStep);
    return true;
  }();
  (void)warmed;
  auto scene = FloorScene(people);
  size_t before = HeapInUse();
  for (int i = 0; i < people; ++i) scene->Instantiate(Human(), Vec3(PersonX(i), kStandY, 0), 0);
  scene->RunFrames(1, bench::kStep);
  Memory& mem = memory[people];
  mem.oursAtSpawn = (HeapInUse() - before) / people;
  scene->RunFrames(bench::kSettleSteps, bench::kStep);
  mem.oursStanding = (HeapInUse() - before) / people;  // the spawn effects are gone
  engine::PhysicsWorld* w = scene->FindSystem<engine::PhysicsWorld>();
  b2World& box2d = w->world();
  if (!KeepBroadPhase()) bench::RefreshBroadPhase(box2d);
  int standing = 0;
  for (auto* p : scene->FindObjectsOfType<game::PersonBehaviour>())
    standing += p->Head && p->Head->transform().position().y > 1.5f;
  std::fprintf(stderr, "ours: %d of %d people standing, %zu bytes each, %d contacts\n", standing, people,
               mem.oursAtSpawn, box2d.GetContactCount());
  if (std::getenv("BENCH_BOX2D_SHARE")) {
    bench::ReportAwake("ours", box2d);
    int fixtures = 0, joints = box2d.GetJointCount(), bullets = 0;
    for (const b2Body* b = box2d.GetBodyList(); b; b = b->GetNext()) {
      bullets += b->IsBullet();
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    }
    std::fprintf(stderr, "ours: %d fixtures, %d joints, %d bullets\n", fixtures, joints, bullets);
    return {[scene, w](int n) {
              double box2dMs = 0;
              for (int i = 0; i < n; ++i) {
                scene->RunFrames(1, bench::kStep);
                box2dMs += w->world().GetProfile().step;
              }
              std::fprintf(stderr, "ours: Box2D's own step %.3f ms of each\n", box2dMs / n);
            },
            scene};
  }
  return {[scene](int n) { scene->RunFrames(n, bench::kStep); }, scene};
}

struct RawLimb {
  b2Body* body = nullptr;
  b2RevoluteJoint* joint = nullptr;
  float upright = 0, strength = 5, target = 0;
};

bench::Side Raw(int people) {
  auto world = std::make_shared<b2World>(b2Vec2(0, -9.81f));
  auto limbs = std::make_shared<std::vector<RawLimb>>();
  b2BodyDef gd;
  gd.position.Set(PersonX(people) / 2, -0.5f);
  b2PolygonShape gs;
  gs.SetAsBox((PersonX(people) + 20) / 2, 0.5f);
  world->CreateBody(&gd)->CreateFixture(&gs, 1);
  size_t before = HeapInUse();
  const engine::TemplateNode& root = Human().root;
  // Rest pose targets by limb name.
  std::map<std::string, float> targets;
  if (const engine::Value* poses = Member(root, "PersonBehaviour", "Poses"))
    for (const auto& a : poses->AsArray()[0].Find("Angles")->AsArray())
      targets[a.Find("Name")->AsString()] =
          a.Find("Angle") ? static_cast<float>(a.Find("Angle")->AsDouble()) : 0;
  for (int i = 0; i < people; ++i) {
    std::map<std::string, b2Body*> byName;
    for (const engine::TemplateNode& n : root.children) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(PersonX(i) + n.position.x, kStandY + n.position.y);
      d.angularDamping = 0.05f;
      b2Body* body = world->CreateBody(&d);
      b2FixtureDef f;
      f.density = 1;
      f.friction = 0.7f;
      f.restitution = 0.05f;
      f.filter.groupIndex = static_cast<int16_t>(-(i + 1));  // a person's limbs never collide
      engine::Vec2 size = HasComponent(n, "BoxCollider2D") ? Vec(n, "BoxCollider2D", "size")
                                                           : Vec(n, "CapsuleCollider2D", "size");
      if (HasComponent(n, "BoxCollider2D")) {
        b2PolygonShape s;
        s.SetAsBox(size.x / 2, size.y / 2);
        f.shape = &s;
        body->CreateFixture(&f);
      } else {
        float r = size.x / 2, hl = std::max(0.0f, size.y / 2 - r);
        b2PolygonShape s;
        s.SetAsBox(r, hl);
        f.shape = &s;
        body->CreateFixture(&f);
        for (float end : {hl, -hl}) {
          b2CircleShape c;
          c.m_radius = r;
          c.m_p.Set(0, end);
          f.shape = &c;
          body->CreateFixture(&f);
        }
      }
      bench::SetMass(body, Num(n, "Rigidbody2D", "mass", 1));
      byName[n.name] = body;
      RawLimb limb;
      limb.body = body;
      limb.upright = Num(n, "LimbBehaviour", "FakeUprightForce", 0);
      limb.strength = Num(n, "LimbBehaviour", "BaseStrength", 5);
      limb.target = targets.count(n.name) ? targets[n.name] : 0;
      std::string parent = ParentOf(n);
      if (!parent.empty()) {
        engine::Vec2 anchor = Vec(n, "HingeJoint2D", "anchor");
        b2RevoluteJointDef j;
        j.Initialize(byName[parent], body, body->GetWorldPoint(b2Vec2(anchor.x, anchor.y)));
        j.enableLimit = true;
        j.lowerAngle = Num(n, "HingeJoint2D", "lowerAngle", 0) * b2_pi / 180;
        j.upperAngle = Num(n, "HingeJoint2D", "upperAngle", 0) * b2_pi / 180;
        j.enableMotor = true;
        j.maxMotorTorque = limb.strength;
        limb.joint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&j));
      }
      limbs->push_back(limb);
    }
  }
  memory[people].raw = (HeapInUse() - before) / people;
  if (std::getenv("BENCH_BOX2D_SHARE")) {
    int fixtures = 0;
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    std::fprintf(stderr, "raw: %d fixtures, %d joints\n", fixtures, world->GetJointCount());
  }
  auto step = [world, limbs](int n) {
    for (int s = 0; s < n; ++s) {
      for (RawLimb& l : *limbs) {
        float a = -std::remainder(l.body->GetAngle() * 180 / b2_pi, 360.0f);
        if (l.upright > 0.001f) l.body->ApplyTorque(a * l.upright * l.strength * 1.2f, true);
        l.body->SetAngularVelocity(l.body->GetAngularVelocity() * 0.92f);
        l.body->SetLinearVelocity(0.94f * l.body->GetLinearVelocity());
        if (l.joint) {
          float e = std::remainder(l.target - l.joint->GetJointAngle() * 180 / b2_pi, 360.0f);
          float speed = l.joint->GetMotorSpeed() * 180 / b2_pi;
          l.joint->SetMotorSpeed((speed + 0.5f * (5 * e - speed)) * b2_pi / 180);
        }
      }
      world->Step(bench::kStep, 16, 16);
    }
    if (std::getenv("BENCH_BOX2D_SHARE") && n == 100)
      std::fprintf(stderr, "raw: Box2D's own step %.3f ms (last)\n", world->GetProfile().step);
  };
  step(bench::kSettleSteps);
  if (!KeepBroadPhase()) bench::RefreshBroadPhase(*world);
  if (std::getenv("BENCH_BOX2D_SHARE")) bench::ReportAwake("raw", *world);
  int standing = 0;
  for (size_t i = 0; i < limbs->size(); i += root.children.size())
    standing += (*limbs)[i + 1].body->GetPosition().y > 1.5f;  // the second limb is the head
  std::fprintf(stderr, "raw: %d of %d people standing, %zu bytes each, %d contacts\n", standing, people,
               memory[people].raw, world->GetContactCount());
  return {step, world};
}
}  // namespace

int main(int argc, char** argv) {
  engine::RegisterPhysicsClasses();
  engine::RegisterRenderClasses();
  game::RegisterWorldClasses();
  game::RegisterPhysicsGameClasses();
  game::RegisterBodiesClasses();
  engine::CollisionMatrix::Load();
  std::vector<int> crowds{25, 100, 400};
  if (const char* n = std::getenv("BENCH_PEOPLE")) crowds = {std::max(1, std::atoi(n))};
  std::vector<bench::Case> cases;
  for (int n : crowds)
    cases.push_back({"people-" + std::to_string(n), [n] { return Ours(n); }, [n] { return Raw(n); },
                     n >= 400 ? 1.3 : 1.15});
  int rc = bench::Main(argc, argv, cases);
  for (auto& [n, m] : memory)
    std::printf("people-%d: memory per person: ours %zu bytes at spawn, %zu bytes standing; raw Box2D %zu bytes\n",
                n, m.oursAtSpawn, m.oursStanding, m.raw);
  return rc;
}
