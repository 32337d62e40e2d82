/*
 * Checks how heat, fire, charring, wetness and the fire loop sound act on physical objects, by
 * building small boxes in a test world and stepping them by hand or by whole frames. A typical
 * test places a box of one material, heats or lights it, then compares the result with numbers
 * worked out from the rules. Chance is pinned down by setting the scene clock and the object's
 * seed together, or by seeding the scene's random source. An object holds only a pointer to its
 * material, so the materials here live at least as long as the checks that use them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "physics/BurnableSpriteBehaviour.h"
#include "physics/EffectParticles.h"
#include "physics/FireLoopSoundControllerBehaviour.h"
#include "physics/PhysicsTestWorld.h"
#include "platform/Perlin.h"
#include "platform/Random.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace game;

namespace {

// Sets only the three values the fire rules turn on; the other properties keep their defaults.
// With the threshold of 280 a box at ambient temperature neither scorches nor catches by heat, so
// a test has to warm it or light it.
PhysicalProperties Burner(float flammability, float threshold = 280, float burnrate = 0.02f) {
  PhysicalProperties m;
  m.Flammability = flammability;
  m.BurningTemperatureThreshold = threshold;
  m.Burnrate = burnrate;
  return m;
}

struct Fire : ::testing::Test, testing_support::PhysicsTestWorld {
  void SetUp() override { scene.MakeActive(); }
  // A set-up box of the given material that stays where it is put.
  PhysicalBehaviour* Placed(const PhysicalProperties& m, Vec2 at = {},
                            RigidbodyType2D body = RigidbodyType2D::Dynamic) {
    PhysicalBehaviour* p = Box({.at = at, .body = body});
    // The address is kept, not a copy, which is why callers hold their materials in static
    // constants or take a loaded one. It has to be set before the tick, because that first tick
    // does the set-up and needs the material.
    p->Properties = &m;
    scene.Tick(1.0 / 60);
    if (p->rigidbody) p->rigidbody->SetGravityScale(0);
    p->rigidbody->SetVelocity({});
    // The set-up tick may already have moved the box, so speed and place are put back after it.
    // That tick runs the whole scene: boxes placed earlier live through one more frame for each
    // later call.
    p->transform().SetPosition(at);
    return p;
  }
};

TEST_F(Fire, CatchingFirePlaysTheIgnitionSoundUnlessItIsSetToNone) {
  static const PhysicalProperties wood = Burner(0.5f);
  PhysicalBehaviour* loud = Placed(wood);
  PhysicalBehaviour* quiet = Placed(wood, {4, 0});
  EXPECT_EQ(loud->ignitionSound(), "Audio/ignite");
  quiet->SetIgnitionSound("");
  loud->Ignite(true);
  quiet->Ignite(true);
  ASSERT_TRUE(loud->OnFire() && quiet->OnFire());
  ASSERT_TRUE(loud->audioSource);
  EXPECT_EQ(loud->audioSource->playingOneShots(), 1);
  // A source is made with the first sound, so having none shows that nothing was played, not
  // merely that a sound has ended.
  EXPECT_FALSE(quiet->audioSource);
  EXPECT_FALSE(loud->HasOverrides()) << "the default sound needs no part of its own";
}

TEST_F(Fire, IgnitionFollowsFlammabilityAndTheNoise) {
  static const PhysicalProperties never = Burner(0), half = Burner(0.5f);
  PhysicalBehaviour* stone = Placed(never);
  stone->Ignite(true);
  stone->Ignite(false);
  EXPECT_FALSE(stone->OnFire()) << "flammability 0 never burns, whoever lights it";

  PhysicalBehaviour* statue = Placed(half, {4, 0}, RigidbodyType2D::Static);
  statue->Ignite(true);
  EXPECT_FALSE(statue->OnFire()) << "static objects do not burn";

  PhysicalBehaviour* wood = Placed(half, {8, 0});
  wood->Ignite(true);
  EXPECT_TRUE(wood->OnFire());

  // Without force it goes by the two noise values of this instant and the object's seed (the
  // seed is swept too: along one seed's row the noise may never reach 0.8).
  int caught = 0, tried = 0;
  // Each round takes a new instant and a new seed and works out both noise values itself, so the
  // test checks the exact outcome and not just a rate. The seed runs from -1500 to about 1574.
  // Extinguishing first matters: a fire left over from the round before would count as caught.
  for (int i = 0; i < 20000; ++i) {
    scene.time().time = i * 0.0137;
    wood->seed = -1500 + static_cast<float>(i) * 0.1537f;
    wood->Extinguish();
    wood->Ignite(false);
    float t = static_cast<float>(scene.time().time);
    bool expected = Perlin::Noise(t * 100, wood->seed + 239.23f) <= 0.5f &&
                    Perlin::Noise(t * 100, wood->seed - 139.23f) >= 0.8f;
    ASSERT_EQ(wood->OnFire(), expected) << "t=" << t;
    caught += wood->OnFire();
    ++tried;
  }
  EXPECT_GT(caught, 0);
  EXPECT_LT(caught, tried / 4);
}

TEST_F(Fire, TemperatureRelaxesByHeatCapacityAndFireDrivesItToThreeTimesTheThreshold) {
  static const PhysicalProperties inert = Burner(0, 5000);
  PhysicalBehaviour* p = Placed(inert);
  p->ObjectArea = 1;  // mass 1, diagonal 1: capacity 0.1
  EXPECT_FLOAT_EQ(p->GetHeatCapacity(), 0.1f);
  p->Temperature = 100;
  p->OnPhysicsStep();
  EXPECT_NEAR(p->Temperature, 99.9f, 1e-4);

  // Starting from 0 makes the fire's pull easy to read: the target is 3 * 5000 = 15000, and one
  // step covers a hundredth of the way, 150. The tolerance of 0.5 leaves room for the far weaker
  // pull back to ambient.
  p->Temperature = 0;
  p->SetOnFire(true);  // set directly: this material would never catch
  p->OnPhysicsStep();
  EXPECT_NEAR(p->Temperature, 150.0f, 0.5f) << "1 % of the way to 15000";

  p->SimulateTemperature = false;
  p->Temperature = 42;
  p->SetCharge(1000);
  p->OnPhysicsStep();
  EXPECT_EQ(p->Temperature, 42) << "neither fire nor charge heat it";
  EXPECT_EQ(p->GetHeatCapacity(), 1);
}

TEST_F(Fire, HeatAboveTheThresholdScorchesUpToOneFifth) {
  static const PhysicalProperties wood = Burner(0.7f, 280);
  PhysicalBehaviour* p = Placed(wood);
  p->Temperature = 200;
  p->OnPhysicsStep();
  EXPECT_EQ(p->BurnProgress(), 0) << "below the threshold nothing happens";
  p->Temperature = 400;
  for (int i = 0; i < 10; ++i) p->OnPhysicsStep();
  EXPECT_NEAR(p->BurnProgress(), 0.01f, 1e-4);
  // The ten steps gave 0.01, about 0.001 a step. Progress already past the limit must neither grow
  // nor be pulled back to 0.2. The fire is switched off first because a step above the threshold
  // may have lit the box, and burning raises progress by another route. The temperature is written
  // again because the steps let it drift.
  p->SetBurnProgress(0.3f);
  p->SetOnFire(false);
  p->Temperature = 400;
  p->OnPhysicsStep();
  EXPECT_FLOAT_EQ(p->BurnProgress(), 0.3f) << "scorching stops at 0.2";
}

TEST_F(Fire, BurningOutWetnessAndFlames) {
  static const PhysicalProperties wood = Burner(0.7f, 280, 0.5f);
  PhysicalBehaviour* p = Placed(wood);
  p->Ignite(true);
  scene.RunSeconds(1);
  EXPECT_GT(p->BurnIntensity(), 0.05f) << "flames grow by 0.1 a second";
  EXPECT_LT(p->BurnIntensity(), 0.15f);
  EXPECT_TRUE(p->dirtyFire);
  ASSERT_TRUE(p->FindEffects() && p->FindEffects()->FireParticleSystem);
  EXPECT_TRUE(p->FindEffects()->FireParticleSystem->isEmitting());

  // Lit again in case the fire died down by chance during that second. At 0.995 only 0.005 is left
  // to burn, so a few frames are enough to reach the end.
  p->SetOnFire(true);
  p->SetBurnProgress(0.995f);
  scene.RunFrames(3);
  EXPECT_FALSE(p->OnFire());
  EXPECT_EQ(p->BurnProgress(), 1) << "burnt out, capped at 1";

  PhysicalBehaviour* wet = Placed(wood, {6, 0});
  wet->Ignite(true);
  wet->Wetness = 0.2f;
  wet->OnFrame();
  EXPECT_FALSE(wet->OnFire());
  EXPECT_TRUE(wet->dirtyBubble);
}

TEST_F(Fire, SpreadsWithinItsChunkOnly) {
  static const PhysicalProperties tinder = Burner(1);
  // 0.1 apart, on either side of the chunk border at x = 2.5; the third shares the fire's chunk.
  PhysicalBehaviour* fire = Placed(tinder, {2.45f, 0});
  PhysicalBehaviour* across = Placed(tinder, {2.55f, 0});
  PhysicalBehaviour* same = Placed(tinder, {0.5f, 1});
  ASSERT_EQ(Global::GetChunkOf(fire->transform()).x, 0);
  ASSERT_EQ(Global::GetChunkOf(across->transform()).x, 1);
  fire->Ignite(true);
  int caught = 0;
  for (int i = 0; i < 20000 && !caught; ++i) {
    scene.time().time = 3 + i * 0.0173;
    // Both neighbours get the same seed and so the same noise. When one catches and the other does
    // not, the chunk border is the reason and not the luck of the draw.
    same->seed = across->seed = -1500 + static_cast<float>(i) * 0.1537f;
    global->chunksUpToDate = false;
    fire->AffectSurroundings();
    caught += same->OnFire();
    EXPECT_FALSE(across->OnFire());
  }
  EXPECT_EQ(caught, 1) << "the neighbour in the same chunk catches by chance";
  EXPECT_FALSE(across->OnFire());
}

// A wooden crate beside a burning one, left alone for a minute: how often it catches. Pairs stand
// in chunks of their own, so each is one independent try. Under the fire rules a neighbour catches
// at an attempt (every two seconds) when one noise value reaches 0.8 and another stays under the
// flammability, and a fire dies down by chance as it burns: about one pair in five.
TEST_F(Fire, AWoodenCrateBesideABurningOneCatchesNowAndThen) {
  scene.random().Seed(24);
  const PhysicalProperties* wood = PhysicalProperties::Load("Materials/Wood");
  ASSERT_NE(wood, nullptr);
  struct Pair {
    PhysicalBehaviour *burning, *beside;
  };
  std::vector<Pair> pairs;
  for (int i = 0; i < 80; ++i) {
    float x = 20.0f * static_cast<float>(i - 40) + 1;
    pairs.push_back({Placed(*wood, {x, 1}), Placed(*wood, {x + 1.2f, 1})});
  }
  // Lighting waits until every pair stands, because each placing ticks the scene; lit earlier, the
  // first fires would have burnt for more than two seconds before the counted minute began.
  for (const Pair& p : pairs) {
    ASSERT_EQ(Global::GetChunkOf(p.burning->transform()), Global::GetChunkOf(p.beside->transform()));
    p.burning->Ignite(true);
  }
  int caught = 0;
  long burningFrames = 0;
  std::vector<bool> done(pairs.size());
  for (int frame = 0; frame < 60 * 60; ++frame) {
    scene.Tick(1.0 / 60);
    for (size_t i = 0; i < pairs.size(); ++i)
      if (!done[i] && pairs[i].beside->OnFire()) done[i] = true, ++caught;
    // Summed over all pairs and frames; dividing by 60 and by the number of pairs gives the mean
    // burning time in seconds.
    for (const Pair& p : pairs) burningFrames += p.burning->OnFire();
  }
  std::printf("[ figure ] %d of %zu crates beside a burning one caught within a minute; fires burnt %.1f s\n",
              caught, pairs.size(),
              static_cast<double>(burningFrames) / 60 / static_cast<double>(pairs.size()));
  EXPECT_GE(caught, static_cast<int>(pairs.size()) / 8);
}

TEST_F(Fire, FireLoopCellsRiseNeverFallByFiresAndFadeAlone) {
  auto* loop = global->gameObject().AddComponent<FireLoopSoundControllerBehaviour>();
  loop->BoundsCentre = {0, 0};
  loop->BoundsExtents = {10, 5};  // 4 x 2 cells of 5
  scene.Tick(1.0 / 60);
  EXPECT_EQ(loop->ChunkGridSize(), (GridCell{4, 2}));
  // The expected cells fit rounding to the nearest cell with halves going to the even one, then
  // clamping to the grid. For x = -7.5 the distance from the left edge is 2.5, or 0.5 cells, which
  // gives 0; for x = -2.5 it is 7.5, or 1.5 cells, which gives 2. Points far outside land in the
  // nearest edge cell.
  struct Case {
    Vec3 at;
    GridCell cell;
  } cases[] = {{{-10, -5, 0}, {0, 0}},
               {{-7.5f, -5, 0}, {0, 0}},
               {{-2.5f, 0, 0}, {2, 1}},
               {{100, -100, 0}, {3, 0}},
               {{-100, 100, 0}, {0, 1}}};
  for (auto& c : cases) EXPECT_EQ(loop->WorldToGrid(c.at), c.cell) << c.at.x << "," << c.at.y;

  EXPECT_EQ(loop->ChunkAt(loop->WorldToGrid({0, 0, 0})), nullptr) << "cells are made on demand";
  FireLoopChunkBehaviour* cell = loop->GetOrCreateChunkAt(loop->WorldToGrid({0, 0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->gameObject().activeSelf());
  // Set before the first volume arrives, since that is when the source is made and its starting
  // point chosen.
  cell->RandomStart = 0.5f;
  loop->FuzzySetVolumeAt({0, 0, 0}, 0.4f, 0.5f);
  EXPECT_EQ(cell->gameObject().name, "FIRE CHUNK [2,1]");
  EXPECT_TRUE(cell->Dirty());
  EXPECT_TRUE(cell->gameObject().activeSelf());
  ASSERT_TRUE(cell->AudioSource);
  EXPECT_EQ(cell->AudioSource->volume(), 1) << "a new source starts loud; a quieter fire does not lower it";
  EXPECT_EQ(cell->AudioSource->clipPath, "Audio/fire_loop");
  ASSERT_TRUE(cell->AudioSource->isPlaying());
  // Started part-way in, so neighbouring cells do not play in step.
  EXPECT_NEAR(cell->AudioSource->time(), cell->RandomStart * cell->AudioSource->clip()->length(), 0.05f);
  // Lowered by hand so that the next fire is the louder one. The last argument is the share of the
  // gap to close: 0.2 + (0.6 - 0.2) * 0.5 = 0.4.
  cell->AudioSource->SetVolume(0.2f);
  loop->FuzzySetVolumeAt({0.5f, 0.5f, 0}, 0.6f, 0.5f);
  EXPECT_NEAR(cell->AudioSource->volume(), 0.4f, 1e-5);
  scene.RunSeconds(1);
  EXPECT_FALSE(cell->Dirty()) << "with nothing feeding it, it fades and goes quiet";
  EXPECT_FALSE(cell->gameObject().activeSelf());
}

TEST_F(Fire, BurningFeedsTheFireSoundAndChars) {
  static const PhysicalProperties wood = Burner(0.7f, 280, 1);
  auto* loop = global->gameObject().AddComponent<FireLoopSoundControllerBehaviour>();
  PhysicalBehaviour* p = Box({}, "Crate");
  p->Properties = &wood;
  p->SimulateTemperature = false;  // still burns and still sounds
  auto* burnable = p->gameObject().AddComponent<BurnableSpriteBehaviour>();
  scene.Tick(1.0 / 60);
  p->Ignite(true);
  scene.RunFrames(30);
  FireLoopChunkBehaviour* cell = loop->ChunkAt(loop->WorldToGrid(p->transform().position()));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->Dirty());
  float progress = std::clamp(p->BurnProgress(), 0.0f, 1.0f);
  EXPECT_GT(progress, 0.3f);
  // The shader gets the square of the progress, so a half-burnt object shows 0.25. The fallback of
  // -1 makes the check fail if the property was never written.
  EXPECT_NEAR(burnable->renderer->propertyBlock().GetFloat("_Progress", -1), progress * progress, 0.05f);
}

TEST_F(Fire, BurnableSpriteWarnsAboutTheWrongMaterial) {
  testing_support::LogCapture log;
  PhysicalBehaviour* p = Box({}, "Plain");
  p->gameObject().AddComponent<BurnableSpriteBehaviour>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Incorrect material set on Plain"));
  testing_support::LogCapture quiet;
  PhysicalBehaviour* q = Box({}, "Charred");
  // The material is checked as the component is added, so the right one has to be in place before
  // that call.
  q->spriteRenderer->material = Material::Load("Shaders/BurnableSpriteShader");
  ASSERT_TRUE(q->spriteRenderer->material);
  q->gameObject().AddComponent<BurnableSpriteBehaviour>();
  EXPECT_FALSE(quiet.Contains(LogLevel::Warning, "Incorrect material"));
}

}  // namespace
