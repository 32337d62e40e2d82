/*
 * Checks the life of a physical object: what it finds on creation, what its first tick sets up and
 * registers, how mass, grid points, outline, effects and stabs behave, and what is undone on
 * removal. Tests create a box, adjust it before the first tick where set-up should see the change,
 * tick once, and then inspect it. Several parts are made only on demand, so looking without
 * creating is kept apart from asking for the part. Stabs also make a round trip through parallel
 * lists that name each victim by identity.
 */
#include <gtest/gtest.h>

#include <climits>

#include "physics/CompanionComponents.h"
#include "physics/EffectParticles.h"
#include "physics/Optout.h"
#include "physics/PhysicsTestWorld.h"
#include "physics/StabState.h"
#include "physics/Utils.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteOutline.h"
#include "support/LogCapture.h"
#include "world/ContextMenuOptionComponent.h"
#include "world/Messages.h"
#include "world/SerialisableIdentity.h"

using namespace engine;
using namespace game;
using testing_support::LogCapture;

namespace {

struct Objects : ::testing::Test, testing_support::PhysicsTestWorld {
  void SetUp() override { scene.MakeActive(); }
};

TEST_F(Objects, CreationFindsItsPartsAndSetUpRegistersWithItsMaterialApplied) {
  PhysicalBehaviour* p = Box({.mass = 4});
  EXPECT_EQ(p->TrueInitialMass, 4);
  // The button list is made when first asked for, once, and is there before any set-up.
  EXPECT_EQ(p->ContextMenuOptions.Find(), nullptr);
  // Find only looks, while testing the reference itself makes the component. The order of these
  // lines matters, since after this one Find can no longer come back null.
  EXPECT_TRUE(p->ContextMenuOptions);  // ready before any set-up, for other components
  EXPECT_EQ(p->ContextMenuOptions.Find(), p->ContextMenuOptions.Get());
  EXPECT_EQ(p->gameObject().GetComponents<ContextMenuOptionComponent>().size(), 1u);
  ASSERT_EQ(p->colliders.size(), 1u);
  EXPECT_TRUE(global->PhysicalObjectsInWorld.empty());
  static PhysicalProperties slippery = [] {
    PhysicalProperties m;
    m.PhysicMaterial = {0.05f, 0.6f};
    return m;
  }();
  // The material has to be in place before the tick, as set-up copies its friction and bounce to
  // the collider. It is static because the object goes on pointing at it.
  p->Properties = &slippery;
  scene.Tick(1.0 / 60);
  EXPECT_EQ(global->FindByTransform(p->transform()), p);
  EXPECT_EQ(p->colliders[0]->material(), slippery.PhysicMaterial);
  EXPECT_EQ(p->rigidbody->interpolation(), RigidbodyInterpolation2D::Interpolate);
  EXPECT_NEAR(p->ObjectArea, std::sqrt(2.0f), 1e-4);  // the sprite's diagonal
  EXPECT_GE(p->seed, -1500);
  EXPECT_LE(p->seed, 1500);
  // These read the stored references, which make nothing; the ImpactAudio and SlidingAudio calls
  // below are what create the sources.
  EXPECT_FALSE(p->audioSource) << "sound sources come with the first sound";
  EXPECT_FALSE(p->slidingAudioSource);
  ASSERT_TRUE(p->ImpactAudio());
  EXPECT_EQ(p->ImpactAudio(), p->audioSource.Get()) << "made once";
  EXPECT_FALSE(p->audioSource->playOnAwake);
  ASSERT_TRUE(p->SlidingAudio());
  EXPECT_TRUE(p->slidingAudioSource->loop);

  int removed = 0;
  // Counts only this very object, so the result of 1 shows both that the event fired once and that
  // it named the right one.
  global->PhysicalObjectRemoved.Subscribe([&](Global&, PhysicalBehaviour& gone) { removed += &gone == p; });
  scene.DestroyImmediate(&p->gameObject());
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(global->PhysicalObjectsInWorld.empty());
  EXPECT_TRUE(global->PhysicalObjectsInWorldByTransform.empty());
}

TEST_F(Objects, MissingMaterialIsAnErrorAndNothingIsRegistered) {
  LogCapture log;
  PhysicalBehaviour* p = Box({}, "Crate");
  // Without a material set-up stops early: it reports the error and leaves the object
  // unregistered, with no grid points. The object itself stays in the scene.
  p->Properties = nullptr;
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Crate does not have PhysicalProperties assigned"));
  EXPECT_TRUE(global->PhysicalObjectsInWorld.empty());
  EXPECT_FALSE(p->selectionOutlineObject);
  EXPECT_TRUE(p->LocalColliderGridPoints.empty());
}

TEST_F(Objects, MassFollowsTheSizeMirroredOrNot) {
  // The factor is the size of width times height without its sign: 2 * -3 gives 6, so a mass of 3
  // becomes 18. A mirrored object must not end up with a negative mass.
  struct Case {
    Vec3 scale;
    float factor;
  } cases[] = {{{2, -3, 1}, 6}, {{1, 1, 1}, 1}, {{-0.5f, 0.5f, 1}, 0.25f}};
  for (auto& c : cases) {
    PhysicalBehaviour* p = Box({.mass = 3, .scale = c.scale});
    scene.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(p->InitialMass, 3 * c.factor) << c.scale.x << "," << c.scale.y;
    EXPECT_FLOAT_EQ(p->rigidbody->mass(), 3 * c.factor);
  }
}

TEST_F(Objects, WeightlessKeepsTwoPercentAndWeightfulRestoresMassAndGravity) {
  // The light mass is 2 % of the full one but at least 0.02, and never more than the object had.
  // 10 gives 0.2; 0.5 would give 0.01 and is raised to 0.02; 0.01 is already below that floor and
  // stays as it is.
  struct Case {
    float mass, weightless;
  } cases[] = {{10, 0.2f}, {0.5f, 0.02f}, {0.01f, 0.01f}, {1, 0.02f}};
  for (auto& c : cases) {
    PhysicalBehaviour* p = Box({.mass = c.mass});
    // Set before the tick and different from the usual 1, so that the later check proves the
    // object's own gravity comes back and not a fixed default.
    p->rigidbody->SetGravityScale(0.7f);
    scene.Tick(1.0 / 60);
    p->MakeWeightless();
    EXPECT_FLOAT_EQ(p->rigidbody->mass(), c.weightless) << c.mass;
    EXPECT_EQ(p->rigidbody->gravityScale(), 0);
    EXPECT_TRUE(p->IsWeightless);
    p->MakeWeightful();
    EXPECT_FLOAT_EQ(p->rigidbody->mass(), c.mass);
    EXPECT_FLOAT_EQ(p->rigidbody->gravityScale(), 0.7f);
    EXPECT_FALSE(p->IsWeightless);
  }
  // Resized while weightless: the flag keeps the light mass, weightful takes the new size.
  PhysicalBehaviour* p = Box({.mass = 10});
  p->IsWeightless = true;  // as a template or snapshot brings it
  scene.Tick(1.0 / 60);
  EXPECT_FLOAT_EQ(p->rigidbody->mass(), 0.2f);
  p->transform().SetLocalScale({2, 2, 1});
  // Doubling both sides makes the full mass 10 * 4 = 40, and 2 % of that would be 0.8. The body
  // nevertheless keeps 0.2 until the object is made weightful again.
  p->RecalculateMassBasedOnSize();
  EXPECT_FLOAT_EQ(p->rigidbody->mass(), 0.2f);
  p->MakeWeightful();
  EXPECT_FLOAT_EQ(p->rigidbody->mass(), 40);
}

TEST_F(Objects, OnlyDynamicBodiesBakeGridPointsAtMostTwentyFive) {
  PhysicalBehaviour* box = Box({.at = {3, 1}});
  // One object for each way of having no baked points: a body that is not dynamic, and no body at
  // all.
  PhysicalBehaviour* kinematic = Box({.at = {-4, 2}, .body = RigidbodyType2D::Kinematic});
  PhysicalBehaviour* wall = Box({.at = {8, 0}, .withBody = false});
  GameObject* ball = scene.CreateObject("ball");
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* round = ball->AddComponent<PhysicalBehaviour>();
  round->Properties = &testing_support::PlainMaterial();
  round->SpawnSpawnParticles = false;
  scene.Tick(1.0 / 60);

  // A 5 x 5 grid over the bounds, kept where it falls inside the collider.
  size_t n = box->LocalColliderGridPoints.size();
  EXPECT_LE(n, 25u);
  EXPECT_GE(n, 9u);
  EXPECT_EQ(box->LocalGridPointLength, static_cast<int>(n));
  float lowest = 1;
  size_t belowCentre = 0;
  for (Vec2 l : box->LocalColliderGridPoints) {
    EXPECT_LE(std::fmax(std::fabs(l.x), std::fabs(l.y)), 0.5f);
    lowest = std::fmin(lowest, l.y);
    // The box's centre is at y = 1, so a local height below -0.1 is the same as a world height
    // below 0.9. Counting here gives the number that the query with 0.9 must return.
    belowCentre += l.y < -0.1f;
  }
  EXPECT_LT(lowest, -0.2f);
  EXPECT_NEAR(box->GetLowestGlobalGridPoint().y, 1 + lowest, 1e-3);
  auto under = box->GetGlobalGridPointsUnder(0.9f);
  EXPECT_EQ(under.size(), belowCentre);
  for (Vec2 p : under) EXPECT_LT(p.y, 0.9f);

  // A circle leaves out the corners of its box.
  EXPECT_LT(round->LocalColliderGridPoints.size(), 25u);
  EXPECT_GE(round->LocalColliderGridPoints.size(), 5u);
  for (Vec2 l : round->LocalColliderGridPoints) EXPECT_LE(l.Length(), 0.5f);

  LogCapture log;
  // With nothing baked the two queries fall back differently: the list holds the object's own
  // position as its single point, while the lowest point is the zero vector, wherever the object
  // stands. Callers cannot tell that zero from a real point at the origin.
  for (PhysicalBehaviour* p : {kinematic, wall}) {
    EXPECT_TRUE(p->LocalColliderGridPoints.empty());
    auto under = p->GetGlobalGridPointsUnder(100);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0], p->transform().position().xy());
    EXPECT_EQ(p->GetLowestGlobalGridPoint(), Vec2{});
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "box hasn't baked their local collider grid points"));
  EXPECT_FALSE(wall->selectionOutlineObject);  // static: no outline, no sounds
  EXPECT_FALSE(wall->audioSource);
}

// Every limb of every person bakes: its lines are for developers, and cost nothing when off.
// Moved by code before its first frame: the bake brings its own body to the transform first.
TEST_F(Objects, GridPointsOfAnObjectMovedBeforeItsStartLieInsideIt) {
  PhysicalBehaviour* box = Box({.at = {3, 1}});
  box->transform().SetPosition(Vec2{-6, 4});
  // A tick of no length runs the set-up without letting the box fall. If the bake still used the
  // body's old place, the points would lie around (9, -3) in the box's own space, far outside the
  // half unit allowed here.
  scene.Tick(0);
  EXPECT_GE(box->LocalColliderGridPoints.size(), 9u);
  for (Vec2 l : box->LocalColliderGridPoints) EXPECT_LE(std::fmax(std::fabs(l.x), std::fabs(l.y)), 0.5f) << l.x << ", " << l.y;
}

TEST_F(Objects, BakingLogsOnlyAtDebugLevelAndOnlyWhenThatIsOn) {
  LogCapture log;
  Box({.at = {3, 1}});
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Baking"));
  EXPECT_EQ(log.Count(LogLevel::Debug), 0) << "debug lines are off by default";

  // The switch is global and outlives the test, so it is turned off again straight after the tick,
  // before anything is checked.
  engine::Log::SetDebugEnabled(true);
  Box({.at = {-3, 1}});
  scene.Tick(1.0 / 60);
  engine::Log::SetDebugEnabled(false);
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "Baking collider grid points"));
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "Bake success"));
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Bak"));

  bool built = false;
  // The text is passed as a function, so a caller may build a costly line without paying for it
  // while debug output is off.
  engine::Log::Debug([&] {
    built = true;
    return std::string("never");
  });
  EXPECT_FALSE(built) << "the text of a dropped line is never made";
}

TEST_F(Objects, DisintegrationIsRefusedSilentlyUnlessDeletableDisintegratableAndMoving) {
  struct Case {
    const char* what;
    bool deletable, disintegratable;
    bool withBody;
    bool vanishes;
  } cases[] = {{"not deletable", false, true, true, false},
               {"not disintegratable", true, false, true, false},
               {"static", true, true, false, false},
               {"ordinary", true, true, true, true}};
  for (auto& c : cases) {
    PhysicalBehaviour* p = Box({.withBody = c.withBody});
    p->Deletable = c.deletable;
    p->Disintegratable = c.disintegratable;
    scene.Tick(1.0 / 60);
    int events = 0;
    // Subscribed before the message is sent, as the event fires while the message is handled.
    p->OnDisintegration.Subscribe([&](PhysicalBehaviour&) { ++events; });
    p->gameObject().SendMessage(msg::Disintegrate);
    EXPECT_EQ(events, c.vanishes ? 1 : 0) << c.what;
    EXPECT_EQ(p->isDisintegrated, c.vanishes) << c.what;
    EXPECT_EQ(p->gameObject().activeSelf(), !c.vanishes) << c.what;
    EXPECT_EQ(global->FindByTransform(p->transform()), p) << c.what;  // stays registered
    // The parts are switched off one by one as well as the object itself, so activating the object
    // again would not bring back its collider, body or picture by itself.
    if (c.vanishes) {
      EXPECT_FALSE(p->colliders[0]->enabled());
      EXPECT_FALSE(p->rigidbody->simulated());
      EXPECT_FALSE(p->gameObject().GetComponent<SpriteRenderer>()->enabled());
    }
  }
}

TEST_F(Objects, ARestoredDisintegratedObjectDisintegratesAgainAndWakesItsCrushedPart) {
  PhysicalBehaviour* p = Box();
  // Set before the first tick, as a loaded snapshot would have it. Set-up then has to carry out
  // the disintegration again, since the flag alone hides nothing.
  p->isDisintegrated = true;
  GameObject* debris = scene.CreateObject("debris");
  auto* shown = debris->AddComponent<SpriteRenderer>();
  auto* crushed = debris->AddComponent<EnableWhenCrushed>();
  crushed->CrushTarget = p;
  crushed->Renderer = shown;
  // Adding the component came before its references were filled, so its creation step is called
  // again by hand. It has to happen before the tick, because that is when the crate vanishes and
  // the debris must react.
  crushed->OnCreate();  // references are in place now, as a template gives them before creation
  EXPECT_FALSE(shown->enabled());
  scene.Tick(1.0 / 60);
  EXPECT_TRUE(p->isDisintegrated);
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_TRUE(shown->enabled());
}

TEST_F(Objects, OutlineAndEffectsAreOptoutChildrenMadeOnce) {
  PhysicalBehaviour* p = Box();
  p->SpawnSpawnParticles = true;
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(p->selectionOutlineObject) << "made when first shown";
  // Showing is what makes the outline. Hiding it only deactivates the child, and the handle taken
  // here is compared later to prove that showing it again reuses the same one.
  p->SetShowOutline(true);
  GameObject* outline = p->selectionOutlineObject.Get();
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->activeSelf());
  p->SetShowOutline(false);
  EXPECT_FALSE(outline->activeSelf());
  EXPECT_EQ(outline->name, "Outline");
  EXPECT_TRUE(outline->GetComponent<Optout>());
  SpriteRenderer* r = Utils::GetOutlineSprite(p->transform());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sortingLayer, "Top");
  // Over everything, in its object's order among outlines.
  EXPECT_EQ(r->sortingOrder, Utils::OutlineOrder(Utils::kSelectionOutlineOrder, p->spriteRenderer->sortingOrder));
  EXPECT_GT(Utils::OutlineOrder(Utils::kFrozenOutlineOrder, 1000), 1000000);
  // The kind of outline outranks the order of its object: even a frozen outline on a very high
  // object stays below a selection outline on a very low one.
  EXPECT_LT(Utils::OutlineOrder(Utils::kFrozenOutlineOrder, 1000), Utils::OutlineOrder(Utils::kSelectionOutlineOrder, -1000));
  EXPECT_EQ(r->sprite, OutlineOf(Sprite::WhiteSquare()));  // the object's picture, as its outline
  p->SetShowOutline(true);
  EXPECT_EQ(p->selectionOutlineObject.Get(), outline) << "made once";
  EXPECT_TRUE(outline->activeSelf());

  // The spawn puff, then each effect on demand, emitting from the object's sprite.
  ASSERT_EQ(p->gameObject().children().size(), 2u);
  EXPECT_TRUE(p->gameObject().children()[0]->GetComponent<ParticleSystem>());
  using Make = ParticleSystem* (PhysicalBehaviour::*)();
  for (Make make :
       {&PhysicalBehaviour::GetOrCreateFireParticles, &PhysicalBehaviour::GetOrCreateSmokeParticles,
        &PhysicalBehaviour::GetOrCreateChargedParticles, &PhysicalBehaviour::GetOrCreateBubbleParticles}) {
    ParticleSystem* ps = (p->*make)();
    ASSERT_TRUE(ps);
    EXPECT_EQ((p->*make)(), ps);
    EXPECT_EQ(ps->shape, ParticleShape::Sprite);
    EXPECT_EQ(ps->shapeSprite, Sprite::WhiteSquare());
    EXPECT_EQ(ps->gameObject().parent(), &p->gameObject());
    EXPECT_TRUE(ps->gameObject().GetComponent<Optout>());
  }
  EXPECT_TRUE(p->dirtyFire && p->dirtySmoke && p->dirtyCharged && p->dirtyBubble);
  EXPECT_EQ(p->gameObject().children().size(), 6u);
}

// The stab lists and the effects are made when first needed. Until then their members read as
// the defaults, and data that only repeats the defaults makes nothing; data that differs makes
// the part and reads back.
TEST_F(Objects, PartsMadeOnNeedReadAsDefaultsUntilThen) {
  PhysicalBehaviour* p = Box();
  scene.Tick(1.0 / 60);
  const ComponentClass& cls = PhysicalBehaviour::StaticClass();
  // Both helpers go through the member list by name, as saving and loading do, so they test what
  // the data sees and not the fields directly.
  auto get = [&](const char* name) { return cls.FindMember(name)->get(*p); };
  auto set = [&](const char* name, const Value& v) {
    std::string error;
    EXPECT_TRUE(cls.FindMember(name)->set(*p, v, error)) << name << ": " << error;
  };
  EXPECT_FALSE(p->FindStabs());
  EXPECT_FALSE(p->FindEffects());
  EXPECT_EQ(get("FireParticlePrefab"), Value("Prefabs/FireParticle"));
  EXPECT_EQ(get("BubbleParticlePrefab"), Value("Prefabs/BubbleVFX"));
  EXPECT_EQ(get("serialisable_victims"), Value(Value::Array{}));
  // Saving an object that has never stabbed must not create the stab lists just to write them out
  // empty.
  p->OnBeforeSerialise();
  set("serialisable_active", Value(Value::Array{}));
  set("SmokeParticlePrefab", Value("Prefabs/SmokeParticle"));
  EXPECT_FALSE(p->FindStabs()) << "defaults make no part";
  EXPECT_FALSE(p->FindEffects());

  set("SmokeParticlePrefab", Value("Prefabs/FireParticle"));
  set("serialisable_durations", Value(Value::Array{1.5}));
  // Fire's path differs from smoke's own default, so writing it makes the part, even though the
  // same text is the default of another member. The comparison is made member by member.
  ASSERT_TRUE(p->FindEffects() && p->FindStabs());
  EXPECT_EQ(p->FindEffects()->SmokeParticlePrefab, "Prefabs/FireParticle");
  EXPECT_EQ(get("SmokeParticlePrefab"), Value("Prefabs/FireParticle"));
  EXPECT_EQ(get("FireParticlePrefab"), Value("Prefabs/FireParticle")) << "the others keep their defaults";
  EXPECT_EQ(get("serialisable_durations"), Value(Value::Array{1.5}));
  std::string error;
  // A text where a list is expected is refused, and the value is replaced only after it has been
  // read in full, so the earlier 1.5 survives.
  EXPECT_FALSE(cls.FindMember("serialisable_durations")->set(*p, Value("lots"), error));
  EXPECT_EQ(get("serialisable_durations"), Value(Value::Array{1.5})) << "a bad value leaves it";
}

TEST_F(Objects, HoldingPointIsTheNearestInLocalSpaceTheLastOnTies) {
  PhysicalBehaviour* p = Box({.at = {10, 0}, .scale = {2, 2, 1}});
  float d = 0;
  // With no holding positions the answer is the zero vector, and the distance stays at the largest
  // float, which is how a caller can tell that nothing was found.
  EXPECT_EQ(p->GetNearestLocalHoldingPoint({0, 0}, d), Vec2{});
  EXPECT_EQ(d, std::numeric_limits<float>::max());
  p->HoldingPositions = {{0.5f, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 1}};
  // The point is taken into the box's own space first: (11.2 - 10) / 2 = 0.6. The nearest position
  // is 0.5, which is 0.1 away, and the distance handed back is the square of that, 0.01.
  Vec2 h = p->GetNearestLocalHoldingPoint({11.2f, 0}, d);  // local (0.6, 0)
  EXPECT_EQ(h, Vec2(0.5f, 0));
  EXPECT_NEAR(d, 0.01f, 1e-5);
}

struct Stabs : Objects {
  PhysicalBehaviour* knife = nullptr;
  PhysicalBehaviour* victim = nullptr;
  SerialisableIdentity* victimId = nullptr;
  SharpAxis axis{{0, 1}, -0.3f, 0.2f, true, false};

  // The knife stands just above the victim, with the axis pointing up. The victim gets its
  // identity before the tick, because packing a stab refers to it by that and not by pointer.
  void SetUp() override {
    Objects::SetUp();
    knife = Box({.at = {0, 0.6f}}, "knife");
    victim = Box({.at = {0, 0}}, "victim");
    victimId = victim->gameObject().AddComponent<SerialisableIdentity>();
    scene.Tick(1.0 / 60);
  }
};

TEST_F(Stabs, AStabPacksByVictimIdentityAndComesBackOnlyWithItsVictim) {
  Penetration pen;
  pen.CurrentConnectedAnchor = {0.1f, 0.2f};
  pen.Duration = 1.5f;
  knife->DoStab(*victim, axis, pen);
  ASSERT_EQ(knife->Stabs().penetrations.size(), 1u);
  EXPECT_EQ(victim->stabWoundCount, 1u);
  EXPECT_TRUE(victim->IsBeingStabbed());
  SliderJoint2D* joint = knife->Stabs().penetrations[0].Joint.Get();
  ASSERT_TRUE(joint);
  EXPECT_EQ(joint->connectedBody(), victim->rigidbody.Get());
  // The joint runs along the axis: (0, 1) points straight up, hence 90 degrees. Its lower limit
  // comes straight from the axis too.
  EXPECT_NEAR(joint->angle(), 90, 1e-4);
  EXPECT_EQ(joint->lowerTranslation(), -0.3f);
  EXPECT_FLOAT_EQ(joint->maxMotorForce(), 10);  // a hard victim

  knife->gameObject().SendMessage(msg::OnBeforeSerialise);
  // The lists run side by side: entry i of each belongs to the same stab. They have to keep the
  // same length and order, or a restored stab would get another one's axis or anchor.
  ASSERT_EQ(knife->Stabs().serialisable_victims.size(), 1u);
  EXPECT_EQ(knife->Stabs().serialisable_victims[0], victimId->UniqueIdentity);
  EXPECT_EQ(knife->Stabs().serialisable_axes[0], axis);
  EXPECT_EQ(knife->Stabs().serialisable_anchors[0], Vec2(0.1f, 0.2f));
  EXPECT_EQ(knife->Stabs().serialisable_durations[0], 1.5f);
  EXPECT_EQ(knife->Stabs().serialisable_active[0], true);

  // Rebuilt copies: one with its victim in the same load, one without.
  auto copyOf = [&](const char* name) {
    // Stands for an object rebuilt from saved data: it has the packed lists but no live
    // penetrations or joints yet. Only the message sent after its set-up turns the lists back into
    // stabs.
    PhysicalBehaviour* k = Box({.at = {2, 0}}, name);
    k->Stabs().serialisable_victims = knife->Stabs().serialisable_victims;
    k->Stabs().serialisable_durations = knife->Stabs().serialisable_durations;
    k->Stabs().serialisable_axes = knife->Stabs().serialisable_axes;
    k->Stabs().serialisable_anchors = knife->Stabs().serialisable_anchors;
    k->Stabs().serialisable_active = knife->Stabs().serialisable_active;
    return k;
  };
  PhysicalBehaviour* withVictim = copyOf("with");
  PhysicalBehaviour* alone = copyOf("alone");
  scene.Tick(1.0 / 60);
  LogCapture log;
  // The list holds the objects that came in with the same load, and victims are looked up among
  // these by identity. The restored stab counts as a second wound, because the original knife is
  // still in the victim.
  withVictim->gameObject().SendMessageDownwards(
      msg::OnAfterDeserialise, std::vector<GameObject*>{&withVictim->gameObject(), &victim->gameObject()});
  ASSERT_EQ(withVictim->Stabs().penetrations.size(), 1u);
  const Penetration& back = withVictim->Stabs().penetrations[0];
  EXPECT_EQ(back.Victim.Get(), victim);
  EXPECT_EQ(back.Duration, 1.5f);
  EXPECT_EQ(back.CurrentConnectedAnchor, Vec2(0.1f, 0.2f));
  ASSERT_TRUE(back.Joint);
  EXPECT_EQ(back.Joint->connectedAnchor(), Vec2(0.1f, 0.2f));
  EXPECT_EQ(victim->stabWoundCount, 2u);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Stab victim"));

  // The victim is still in the scene, but not in this list, so it is not found. The stab is
  // dropped with a warning and the object itself stays usable.
  alone->gameObject().SendMessage(msg::OnAfterDeserialise, std::vector<GameObject*>{&alone->gameObject()});
  EXPECT_TRUE(alone->Stabs().penetrations.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stab victim is null"));
}

TEST_F(Stabs, VictimsWithoutIdentityOrPhysicsAreWarnedAbout) {
  LogCapture log;
  Penetration pen;
  knife->DoStab(*victim, axis, pen);
  // The stab is still live, but its victim can no longer be named. The entry is written with an
  // empty identity and not skipped, which keeps the lists in step.
  scene.DestroyImmediate(victimId);
  knife->OnBeforeSerialise();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stab victim with invalid or non-existent ID"));
  EXPECT_TRUE(knife->Stabs().serialisable_victims[0].IsEmpty());

  GameObject* plain = scene.CreateObject("plain");
  auto* id = plain->AddComponent<SerialisableIdentity>();
  // The other lists still hold their single entry from the packing above, which matches the one
  // identity put in here. Clearing the live stabs makes sure that anything found afterwards came
  // from restoring. This identity exists, but its object has no physical part to stab.
  knife->Stabs().serialisable_victims = {id->UniqueIdentity};
  knife->Stabs().penetrations.clear();
  knife->OnAfterDeserialise({plain});
  EXPECT_TRUE(knife->Stabs().penetrations.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Stab victim with ID " + id->UniqueIdentity.ToString() + " does not exist"));
}

TEST_F(Stabs, RemovingThePhysicalObjectReleasesItsStabJoints) {
  knife->DoStab(*victim, axis, Penetration{});
  // Taken before the removal, because the list it comes from goes away with the component. A
  // handle turns false once its target is destroyed, so it can be asked safely at any later time.
  Handle<SliderJoint2D> joint = knife->Stabs().penetrations[0].Joint;
  scene.DestroyImmediate(knife);  // the component alone: the object and its body stay
  // Either state will do at this moment: already destroyed, or disabled and waiting for the end of
  // the tick. What counts is that the joint stops holding the two bodies at once.
  EXPECT_TRUE(!joint || !joint->enabled());
  scene.Tick(1.0 / 60);
  EXPECT_FALSE(joint);
  // The victim is the one left; the knife has taken itself off the register although its object
  // still exists.
  EXPECT_EQ(global->PhysicalObjectsInWorld.size(), 1u);
}

}  // namespace
