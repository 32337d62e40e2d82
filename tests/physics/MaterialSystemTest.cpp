/*
 * Checks the set of objects whose heat, wetness, charge and fire are stepped. An object at rest
 * stays out of the set and costs no steps; a change to its state must bring it back, and it leaves
 * again once a step would change nothing. The tests let a box settle, disturb it in one way, then
 * look both at its membership and at whether its values really moved. That second look matters
 * because an object wrongly left out would simply freeze without an error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics/BurnableSpriteBehaviour.h"
#include "physics/MaterialSystem.h"
#include "physics/PhysicsTestWorld.h"
#include "physics/SharpAxis.h"
#include "physics/StabState.h"
#include "platform/render/Material.h"
#include "world/Messages.h"

using namespace engine;
using namespace game;

namespace {

// One shared material that lives until the program ends, as objects keep its address. It catches
// and burns readily, but its ignition threshold stays at the high default, so an unlit box of it
// still counts as cold.
const PhysicalProperties& Tinder() {
  static PhysicalProperties m = [] {
    PhysicalProperties p;
    p.Flammability = 1;
    p.Burnrate = 0.01f;
    return p;
  }();
  return m;
}

struct Materials : ::testing::Test, testing_support::PhysicsTestWorld {
  void SetUp() override { scene.MakeActive(); }
  // A box held still where it is put, set up and left a few frames.
  PhysicalBehaviour* Resting(Vec2 at = {}, const PhysicalProperties& m = testing_support::PlainMaterial()) {
    PhysicalBehaviour* p = Box({.at = at});
    p->Properties = &m;
    // The first tick does the set-up with the material just given. Gravity goes off only then, and
    // the further frames give the box time to drop out of the set, so that callers start from a
    // resting object.
    scene.Tick(1.0 / 60);
    p->rigidbody->SetGravityScale(0);
    scene.RunFrames(3);
    return p;
  }
  MaterialSystem& system() { return scene.System<MaterialSystem>(); }
  // Writes a value by the member's name, the way loaded data does, to prove that this route wakes
  // an object just as a direct call does. A failed ASSERT leaves only this helper, not the calling
  // test.
  static void Set(PhysicalBehaviour& p, const std::string& member, const Value& v) {
    const MemberInfo* m = p.GetClass().FindMember(member);
    ASSERT_NE(m, nullptr) << member;
    std::string error;
    ASSERT_TRUE(m->set(p, v, error)) << error;
  }
};

TEST_F(Materials, ColdObjectsAreOutOfTheSetAndEveryWayOfDisturbingOneBringsItBackToBeStepped) {
  static const PhysicalProperties& plain = testing_support::PlainMaterial();
  struct Case {
    const char* how;
    const PhysicalProperties& material;
    std::function<void(PhysicalBehaviour&)> disturb;
    std::function<bool(const PhysicalBehaviour&)> stepped;  // after a second of frames
  };
  const Case cases[] = {
      {"temperature written", plain, [](PhysicalBehaviour& p) { p.Temperature = 100; },
       [](const PhysicalBehaviour& p) { return p.Temperature < 100 && p.Temperature > 90; }},
      {"temperature through the member list", plain, [](PhysicalBehaviour& p) { Set(p, "Temperature", 100.0); },
       [](const PhysicalBehaviour& p) { return p.Temperature < 100 && p.Temperature > 90; }},
      {"wetted", plain, [](PhysicalBehaviour& p) { p.Wetness = 0.5f; },
       [](const PhysicalBehaviour& p) { return p.Wetness == 0; }},
      // 5 % a step: 100 * 0.95^50 is 7.7.
      {"charged", plain, [](PhysicalBehaviour& p) { p.SetCharge(100); },
       [](const PhysicalBehaviour& p) { return p.Charge() > 7 && p.Charge() < 8.5f; }},
      {"charged through the member list", plain, [](PhysicalBehaviour& p) { Set(p, "charge", 100.0); },
       [](const PhysicalBehaviour& p) { return p.Charge() > 7 && p.Charge() < 8.5f; }},
      {"lit", Tinder(), [](PhysicalBehaviour& p) { p.Ignite(true); },
       [](const PhysicalBehaviour& p) { return p.BurnProgress() > 0; }},
      {"lit through the member list", Tinder(), [](PhysicalBehaviour& p) { Set(p, "OnFire", true); },
       [](const PhysicalBehaviour& p) { return p.BurnProgress() > 0; }},
      {"shocked", plain, [](PhysicalBehaviour& p) { p.gameObject().SendMessage(msg::Shocked, Zap{}); },
       [](const PhysicalBehaviour& p) { return p.Charge() > 0 && p.Charge() < 0.5f; }},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    PhysicalBehaviour* p = Resting({x += 10, 0}, c.material);
    // Counted afresh for each case because earlier boxes may still be in the set: the one heated
    // to 100 is still above 90 after its second. Only the rise by one is meaningful.
    const size_t before = system().activeCount();
    EXPECT_FALSE(p->MaterialActive()) << "cold, dry and uncharged";
    p->SetCharge(0);  // held where it is: no change, nothing to step
    p->Temperature = 0;
    EXPECT_FALSE(p->MaterialActive());
    c.disturb(*p);
    EXPECT_TRUE(p->MaterialActive());
    EXPECT_EQ(system().activeCount(), before + 1);
    scene.RunSeconds(1);
    EXPECT_TRUE(c.stepped(*p)) << "T " << p->Temperature << " wet " << p->Wetness << " charge " << p->Charge()
                               << " burnt " << p->BurnProgress();
  }
}

TEST_F(Materials, AnObjectLeavesOnceItsStepChangesNothingAndKeepsItsValues) {
  PhysicalBehaviour* wet = Resting({0, 0});
  wet->Wetness = 0.05f;
  // Close to ambient, where the pull towards it rounds away: it would stay there stepped or not.
  PhysicalBehaviour* warm = Resting({10, 0});
  // This is about seven of the smallest steps a float can hold. Losing 5 % would give 6.65 of
  // them, which rounds back to 7, so the value never moves. Leaving the set therefore has to
  // depend on whether a step changes anything, not on reaching exactly 0.
  warm->Temperature = 1e-44f;
  PhysicalBehaviour* faint = Resting({30, 0});
  faint->SetCharge(1e-44f);
  PhysicalBehaviour* hot = Resting({20, 0});
  hot->Temperature = 50;
  scene.RunFrames(12);
  EXPECT_FALSE(wet->MaterialActive());
  EXPECT_EQ(wet->Wetness, 0);
  EXPECT_FALSE(warm->MaterialActive());
  EXPECT_EQ(warm->Temperature, 1e-44f);
  EXPECT_FALSE(faint->MaterialActive());
  EXPECT_EQ(faint->Charge(), 1e-44f);
  EXPECT_TRUE(hot->MaterialActive()) << "still cooling";
  EXPECT_EQ(system().activeCount(), 1u);
  ASSERT_EQ(system().active().size(), 1u);
  EXPECT_EQ(system().active()[0], hot);

  // Out of the set it is not stepped: a temperature it cannot hold would be stepped away.
  warm->SimulateTemperature = false;
  warm->Temperature = 30;  // wakes it; not simulated, so it stays (and so does the object)
  scene.RunFrames(12);
  EXPECT_EQ(warm->Temperature, 30);
  EXPECT_TRUE(warm->MaterialActive()) << "it would cool at once if simulated again";

  scene.DestroyImmediate(&hot->gameObject());
  EXPECT_EQ(system().activeCount(), 1u);
  // Compares addresses only, since the object itself is gone by now.
  for (PhysicalBehaviour* p : system().active()) EXPECT_NE(p, hot);
}

TEST_F(Materials, AtRestButHotEnoughToCatchStaysInTheSet) {
  // Works on a copy, so the shared material keeps its threshold for the other tests. Nothing about
  // the box changes by itself here, yet it must be stepped because its heat alone can scorch it.
  PhysicalProperties stuck = Tinder();
  stuck.BurningTemperatureThreshold = -10;  // ambient is above it: it scorches and may catch
  PhysicalBehaviour* p = Resting({}, stuck);
  EXPECT_TRUE(p->MaterialActive());
  scene.RunSeconds(1);
  EXPECT_GT(p->BurnProgress(), 0);
}

TEST_F(Materials, AStabCarriesChargeIntoAStabberAtRest) {
  static const PhysicalProperties insulator;
  PhysicalBehaviour* knife = Resting({0, 0.6f}, insulator);
  PhysicalBehaviour* victim = Resting({0, 0}, insulator);
  knife->DoStab(*victim, SharpAxis{{0, 1}, -0.3f, 0.2f, true, false}, Penetration{});
  scene.RunFrames(2);
  ASSERT_FALSE(knife->MaterialActive());
  ASSERT_FALSE(victim->MaterialActive());
  victim->SetCharge(100);
  EXPECT_TRUE(knife->MaterialActive()) << "its stab partner is charged";
  // Shared every 120 frames by the stabber's frame; neither conducts by material.
  float most = 0;
  // 130 frames are sure to include one sharing. The victim is charged again each frame because
  // charge fades by 5 % a step, and the highest value is kept because the knife's share fades in
  // the same way before the loop ends.
  for (int i = 0; i < 130; ++i) {
    victim->SetCharge(100);
    scene.Tick(1.0 / 60);
    most = std::max(most, knife->Charge());
  }
  EXPECT_GT(most, 50);
}

TEST_F(Materials, ABurntSpriteShowsProgressSetWhileItsObjectRests) {
  PhysicalBehaviour* p = Box();
  p->spriteRenderer->material = Material::Load("Shaders/BurnableSpriteShader");
  auto* burnable = p->gameObject().AddComponent<BurnableSpriteBehaviour>();
  scene.RunFrames(3);
  ASSERT_FALSE(p->MaterialActive());
  // Progress can be set without waking the object, so the sprite has to notice it without help
  // from the stepped set. It shows the square: 0.5 * 0.5 = 0.25.
  p->SetBurnProgress(0.5f);  // a blast chars it, lighting nothing
  scene.RunFrames(2);
  EXPECT_FALSE(p->MaterialActive());
  EXPECT_FLOAT_EQ(burnable->renderer->propertyBlock().GetFloat("_Progress", -1), 0.25f);
}

}  // namespace
