// Particle counts: bursts, rate over time and distance, life, limits, play and stop.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderClasses.h"

using namespace engine;

namespace {
// Makes a system that emits nothing by itself, so a test's counts come only from what it turns on.
// The ten-second life outlasts the runs of the tests that keep it, and the fixed seed makes the
// random values repeat.
ParticleSystem* Make(Scene& scene, const char* name = "Sparks") {
  auto* ps = scene.CreateObject(name)->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->startLifetime = 10;
  ps->randomSeed = 7;
  return ps;
}
}  // namespace

TEST(Particles, BurstsFireTheirCountOncePerCycle) {
  Scene scene("P");
  auto* ps = Make(scene);
  // Each burst gives its time, count, cycles and interval. The second fires 5 particles at 0.5,
  // 0.6 and 0.7 seconds, so the total is 30 + 3 * 5 = 45.
  ps->bursts = {{0, 30, 1, 0}, {0.5f, 5, 3, 0.1f}};
  scene.RunFrames(1);  // first frame: the burst at 0
  EXPECT_EQ(ps->particleCount(), 30);
  scene.RunSeconds(0.5);  // t ~ 0.52: first cycle of the second burst
  EXPECT_EQ(ps->particleCount(), 35);
  scene.RunSeconds(1.0);
  EXPECT_EQ(ps->particleCount(), 45);  // three cycles, not more
}

TEST(Particles, RateOverTimeAndDistance) {
  Scene scene("P");
  auto* timed = Make(scene, "Timed");
  timed->rateOverTime = 20;
  scene.RunSeconds(2.0);
  // 20 a second for 2 seconds is 40; the margin of one allows for where the frame steps fall.
  EXPECT_NEAR(timed->particleCount(), 40, 1);

  auto* trail = Make(scene, "Trail");
  trail->rateOverDistance = 4;
  scene.RunFrames(2);
  EXPECT_EQ(trail->particleCount(), 0);  // standing still emits nothing
  // Each frame moves the system by 0.5 units, which at 4 per unit is worth two particles.
  for (int i = 0; i < 10; ++i) {
    trail->transform().SetPosition(Vec2{0.5f * (i + 1), 0});
    scene.RunFrames(1);
  }
  EXPECT_NEAR(trail->particleCount(), 20, 1);  // 5 units at 4 per unit
  // Spread along the path, not heaped at the end.
  float minX = 99;
  for (auto& p : trail->particles()) minX = std::min(minX, p.position.x);
  EXPECT_LT(minX, 1.0f);
}

TEST(Particles, LifetimeMaxParticlesAndGravity) {
  Scene scene("P");
  auto* ps = Make(scene);
  // The two run times below bracket this range: at 0.4 seconds even the shortest life is not over,
  // and at 1.1 the longest is.
  ps->startLifetime = MinMax(0.5f, 1.0f);
  ps->maxParticles = 25;
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  ps->simulationSpace = SimulationSpace::World;
  // Asks for more than maxParticles; the surplus is dropped, not kept for later.
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 25);
  scene.RunSeconds(0.4);
  EXPECT_EQ(ps->particleCount(), 25);
  // With no start speed, all of the velocity comes from gravity. At 9.81 units per second squared,
  // 0.4 seconds gives about -3.9.
  for (auto& p : ps->particles()) EXPECT_LT(p.velocity.y, -3.0f);  // falling
  scene.RunSeconds(0.7);
  EXPECT_EQ(ps->particleCount(), 0);
}

// Debris that collides falls onto the ground the scene answers and stays on it; without the
// flag, or in local space, it falls through.
TEST(Particles, CollidingParticlesComeToRestOnTheGround) {
  Scene scene("P");
  auto& ground = scene.System<ParticleCollision>();
  // Stands in for the physics world: reports a hit only when the step crosses from y >= 0 to below
  // it. The divisor is then above zero. A step from y = 0.3 to -0.1 gives t = 0.3 / 0.4 = 0.75,
  // and the hit point lies on y = 0.
  ground.cast = [](Vec2 from, Vec2 to, ParticleCollision::Hit& hit) {
    if (from.y < 0 || to.y >= 0) return false;  // the floor's top is y = 0
    float t = from.y / (from.y - to.y);
    hit.point = from + (to - from) * t;
    hit.normal = {0, 1};
    return true;
  };
  struct Case {
    bool collision;
    SimulationSpace space;
    bool rests;
  } cases[] = {{true, SimulationSpace::World, true},
               {false, SimulationSpace::World, false},
               {true, SimulationSpace::Local, false}};
  for (const Case& c : cases) {
    auto* ps = Make(scene);
    ps->transform().SetPosition(Vec2{0, 1});
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->collision = c.collision;
    ps->simulationSpace = c.space;
    ps->Emit(20);
    scene.RunSeconds(3);
    // Without this, a system that had lost its particles would pass, because the loop below would
    // have nothing to check.
    ASSERT_EQ(ps->particleCount(), 20);
    for (auto& p : ps->particles()) {
      // In local space, positions are relative to the system's object, so they are brought into
      // the world before being compared with the floor.
      Vec2 world =
          c.space == SimulationSpace::World ? p.position : ps->transform().TransformPoint(p.position);
      if (c.rests) {
        EXPECT_NEAR(world.y - p.size * 0.5f, 0, 0.01f);  // its lowest point on the floor
        // Exactly zero: a particle at rest has stopped and is not still making small bounces.
        EXPECT_EQ(p.velocity.Length(), 0);
      } else {
        // Even one sent straight up at speed 2 from y = 1 would be near 1 + 6 - 44 = -37 after 3
        // seconds at normal gravity.
        EXPECT_LT(world.y, -5);
      }
    }
    // The cases share one scene, so each system is destroyed before the next is made.
    scene.Destroy(&ps->gameObject());
    scene.RunFrames(1);
  }
}

TEST(Particles, StopAndPlayReachChildrenAndEndANonLoopingSystem) {
  Scene scene("P");
  auto* parent = Make(scene, "Parent");
  auto* child = Make(scene, "Child");
  child->gameObject().transform().SetParent(&parent->transform());
  parent->rateOverTime = child->rateOverTime = 10;
  scene.RunSeconds(0.5);
  ASSERT_TRUE(child->isEmitting());
  parent->Stop(true);
  EXPECT_FALSE(child->isEmitting());
  // Lives last ten seconds, so none ends during the next half second and the count can change only
  // by emission or clearing.
  int left = child->particleCount();
  scene.RunSeconds(0.5);
  EXPECT_EQ(child->particleCount(), left);  // stopped systems keep their particles
  // The first argument reaches the children; the second also clears the particles that are already
  // out.
  parent->Stop(true, true);
  EXPECT_EQ(child->particleCount(), 0);
  parent->Play(true);
  scene.RunSeconds(0.5);
  EXPECT_GT(child->particleCount(), 0);

  auto* once = Make(scene, "Once");
  once->looping = false;
  once->duration = 0.5f;
  once->rateOverTime = 10;
  once->startLifetime = 0.2f;
  // Emission ends at 0.5 seconds and the last particle lives 0.2 more, so by 1.0 the system has
  // run out by itself without a Stop.
  scene.RunSeconds(1.0);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->particleCount(), 0);
}

TEST(Particles, ShapesPlaceParticlesInsideThem) {
  Scene scene("P");
  struct Case {
    ParticleShape shape;
    // Farthest a particle may start from the system's position. The 2 by 2 box reaches its corners
    // at about 1.414, hence 1.5.
    float maxDistance;
  };
  for (Case c : {Case{ParticleShape::Point, 0.0f}, Case{ParticleShape::Circle, 2.0f},
                 Case{ParticleShape::Cone, 2.0f}, Case{ParticleShape::Box, 1.5f}}) {
    auto* ps = Make(scene);
    ps->shape = c.shape;
    ps->shapeRadius = 2;
    ps->shapeBox = {2, 2};
    ps->simulationSpace = SimulationSpace::World;
    // Away from the origin, so a shape placed without regard to the object's position would fail.
    ps->transform().SetPosition(Vec2{5, 5});
    ps->Emit(200);
    // No frame has run since Emit, so these are the starting positions, before speed moves
    // anything.
    for (auto& p : ps->particles()) ASSERT_LE(Vec2::Distance(p.position, {5, 5}), c.maxDistance + 1e-4f);
  }
}

TEST(Particles, BuildsFromTemplateValues) {
  RegisterRenderClasses();
  Value v;
  std::string error;
  ASSERT_TRUE(Value::ParseJson(R"({"name": "Smoke", "components": [{"type": "ParticleSystem",
      "startLifetime": [1, 2], "startColor": ["#ff0000", "#00ff00"], "shape": "Circle",
      "simulationSpace": "World", "bursts": [{"time": 0, "count": 12}], "rateOverTime": 0,
      "sortingLayer": "Top"}]})",
                               v, error))
      << error;
  Template t;
  ASSERT_TRUE(Template::FromValue(v, "test", t, error)) << error;
  Scene scene("P");
  GameObject* go = scene.Instantiate(t);
  auto* ps = go->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->startLifetime, MinMax(1, 2));
  // Two colours in the JSON make a range, and max is the second one, green.
  EXPECT_EQ(ps->startColor.max, Color(0, 1, 0, 1));
  EXPECT_EQ(ps->shape, ParticleShape::Circle);
  EXPECT_EQ(ps->sortingLayer, "Top");
  scene.RunFrames(1);
  // The burst at time 0 fires in the first frame, and with the rate at zero nothing adds to its
  // 12.
  EXPECT_EQ(ps->particleCount(), 12);

  Value bad;
  // The text is valid JSON, so parsing succeeds; the unknown shape is refused only when the
  // template is built.
  ASSERT_TRUE(Value::ParseJson(R"({"components": [{"type": "ParticleSystem", "shape": "Hexagon"}]})", bad, error));
  Template t2;
  EXPECT_FALSE(Template::FromValue(bad, "bad", t2, error));
  EXPECT_NE(error.find("Hexagon"), std::string::npos) << error;
}
