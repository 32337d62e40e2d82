#include "PersonFixture.h"
#include "bodies/BleedingParticleBehaviour.h"
#include "physics/Optout.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/ExplosionCreator.h"

namespace {

using game::CirculationBehaviour;
using game::LimbBehaviour;
using game::PersonBehaviour;

CirculationBehaviour* Node(LimbBehaviour* l) { return l->CirculationBehaviour.Get(); }

game::BleedingParticleBehaviour* Spray(engine::GameObject* g) {
  return g ? g->GetComponent<game::BleedingParticleBehaviour>() : nullptr;
}

// A bullet through the limb at its centre: in from the right, out to the left.
void ShootThrough(LimbBehaviour* l, float damage) {
  engine::Vec2 at = l->transform().position().xy();
  l->gameObject().SendMessage(game::msg::Shot, game::Shot({1, 0}, at + engine::Vec2(0.05f, 0), damage));
  l->gameObject().SendMessage(game::msg::ExitShot, game::Shot({-1, 0}, at - engine::Vec2(0.05f, 0), damage));
}

TEST_F(PersonFixture, UnhurtPersonKeepsItsBloodAndFlow) {
  PersonBehaviour* p = Spawn();
  RunSeconds(3);
  for (auto& h : p->Limbs) {
    SCOPED_TRACE(h->gameObject().name);
    EXPECT_FLOAT_EQ(h->BloodAmount(), 1);
    EXPECT_GT(h->BloodFlow(), 0.9f);
    EXPECT_FLOAT_EQ(Node(h.Get())->BleedingRate, 0);
  }
  // No limb came off, so no stump spray was made anywhere.
  for (auto& h : p->Limbs)
    for (engine::GameObject* child : h->gameObject().children()) EXPECT_EQ(Spray(child), nullptr) << child->name;
}

TEST_F(PersonFixture, ShotInTheArmBleedsShocksAndWeakens) {
  PersonBehaviour* p = Spawn();
  RunSeconds(1);
  LimbBehaviour* arm = Limb(p, "UpperArmFront");
  CirculationBehaviour* node = Node(arm);
  const float strengthBefore = arm->MotorStrength();
  ShootThrough(arm, 12);
  const float shock = p->ShockLevel;
  EXPECT_GT(shock, 0);
  EXPECT_EQ(arm->Numbness, 1);
  EXPECT_EQ(node->GunshotWoundCount, 1);
  EXPECT_GE(node->BleedingRate, 1) << "an exit wound always bleeds";
  ASSERT_GE(node->BleedingPointCount, 1);
  ASSERT_EQ(node->BleedingParticles.size(), node->BleedingPointCount);
  engine::Handle<engine::GameObject> spray = node->BleedingParticles.back();
  engine::GameObject* sprayObject = spray.Get();
  ASSERT_NE(sprayObject, nullptr);
  EXPECT_EQ(sprayObject->parent(), &arm->gameObject());
  EXPECT_LT((sprayObject->transform().up() - engine::Vec2(-1, 0)).Length(), 1e-3f)
      << "sprays along the normal";

  RunSeconds(0.5);
  auto* ps = sprayObject->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(Spray(sprayObject)->IsOn());
  EXPECT_GT(ps->particleCount(), 20);
  EXPECT_NEAR(ps->rateOverTime, 256 * node->BloodAmount, 1);

  // Long enough for the exit wound alone (the entry bleeds only by chance, which the scene's
  // random stream decides).
  RunSeconds(20);
  // One wound drains the whole body slowly: the blood evens out between the limbs.
  EXPECT_LT(node->BloodAmount, 0.98f);
  EXPECT_LT(Limb(p, "UpperBody")->BloodAmount(), 0.99f) << "the body's blood drains into the wound";
  EXPECT_LT(Limb(p, "Foot")->BloodAmount(), 0.995f);
  EXPECT_LT(p->ShockLevel, shock) << "shock fades";
  // Less blood, less muscle: with the adrenaline of the moment gone the arm is weaker.
  p->AdrenalineLevel = 0;
  arm->Numbness = 0;
  EXPECT_LT(arm->MotorStrength(), 0.9f * strengthBefore);

  node->HealBleeding();
  EXPECT_EQ(node->BleedingRate, 0);
  EXPECT_EQ(node->BleedingPointCount, 0);
  EXPECT_EQ(node->GunshotWoundCount, 1) << "healing keeps the count of wounds";
  world.scene.RunFrames(1);
  EXPECT_TRUE(node->BleedingParticles.empty());
  EXPECT_FALSE(spray) << "healing takes the sprays away";
}

TEST_F(PersonFixture, WoundRulesBySoftnessAndKind) {
  struct Case {
    const char* person;
    float softness;
    float damage;
    float rateGain;  // expected, every time
    int sprays;
    bool heartStops;
  };
  const Case cases[] = {
      {"Human", 1, 12, 2, 1, true},      // soft flesh always opens
      {"Human", 0, 12, 0, 0, true},      // hard flesh almost never (1 in 1000)
      {"Android", 1, 49, 0, 0, false},   // small bullets bounce off androids
      {"Android", 1, 60, 10, 1, false},  // big ones tear, but an android's heart runs on
  };
  float x = -8;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.person) + " softness " + std::to_string(c.softness) + " damage " +
                 std::to_string(c.damage));
    PersonBehaviour* p = Spawn(c.person, {x += 4, 1.05f});
    world.scene.RunFrames(2);
    LimbBehaviour* body = Limb(p, "UpperBody");
    CirculationBehaviour* heart = Node(body);
    ASSERT_TRUE(heart->IsPump);
    const game::PhysicalProperties* original = body->PhysicalBehaviour->Properties;
    game::PhysicalProperties material = *original;
    material.Softness = c.softness;
    body->PhysicalBehaviour->Properties = &material;
    heart->OnShot(game::Shot({1, 0}, body->transform().position().xy(), c.damage));
    EXPECT_FLOAT_EQ(heart->BleedingRate, c.rateGain);
    EXPECT_EQ(heart->BleedingPointCount, c.sprays);
    EXPECT_EQ(heart->IsPump, !c.heartStops);
    body->PhysicalBehaviour->Properties = original;  // the local material goes out of scope
  }
}

TEST_F(PersonFixture, NinthWoundStillBleedsButAddsNoSpray) {
  PersonBehaviour* p = Spawn();
  RunSeconds(0.5);
  CirculationBehaviour* leg = Node(Limb(p, "UpperLeg"));
  for (int i = 0; i < 9; ++i) leg->OnExitShot(game::Shot({-1, 0}, leg->transform().position().xy(), 5));
  EXPECT_EQ(leg->BleedingPointCount, CirculationBehaviour::MaximumBleedingPoints);
  EXPECT_EQ(leg->BleedingParticles.size(), 8u);
  EXPECT_FLOAT_EQ(leg->BleedingRate, 9);
}

TEST_F(PersonFixture, PersonWhoLosesEnoughBloodDies) {
  PersonBehaviour* p = Spawn();
  RunSeconds(1);
  LimbBehaviour* leg = Limb(p, "UpperLegFront");
  for (int i = 0; i < 3; ++i) ShootThrough(leg, 5);  // no bone or heart hit: the blood loss alone
  ASSERT_TRUE(Node(Limb(p, "UpperBody"))->IsPump) << "a leg wound leaves the heart beating";
  float lowestAmount = 1;
  for (int s = 0; s < 240 && p->IsAlive(); ++s) {
    RunSeconds(1);
    lowestAmount = std::min(lowestAmount, Limb(p, "UpperBody")->BloodAmount());
  }
  EXPECT_FALSE(p->IsAlive());
  EXPECT_LT(lowestAmount, 0.6f) << "death came with the blood running out";
  world.scene.RunFrames(1);
  EXPECT_TRUE(p->dead);
  EXPECT_EQ(game::StatManager::GetInt(game::Stat::BODY_COUNT), 1);
}

TEST_F(PersonFixture, SeveredLimbLosesCirculationAndItsStumpSprays) {
  PersonBehaviour* p = Spawn();
  RunSeconds(1);
  LimbBehaviour* forearm = Limb(p, "LowerArm");
  LimbBehaviour* upperArm = Limb(p, "UpperArm");
  const engine::Vec2 elbow = forearm->Joint->connectedAnchor();  // in the upper arm's space
  forearm->gameObject().SendMessage(game::msg::Slice);
  RunSeconds(0.3);
  ASSERT_TRUE(forearm->IsDismembered);
  // The stump spray is made on the upper arm when the forearm comes off, at the elbow.
  game::BleedingParticleBehaviour* stump = nullptr;
  int sprays = 0;
  for (engine::GameObject* child : upperArm->gameObject().children())
    if (auto* s = Spray(child); s && s->PushingTo.Get() == Node(forearm)) {
      stump = s;
      ++sprays;
      EXPECT_NE(child->GetComponent<game::Optout>(), nullptr) << "stumps stay out of snapshots";
    }
  ASSERT_NE(stump, nullptr);
  EXPECT_EQ(sprays, 1);
  const engine::Vec2 at = upperArm->transform().InverseTransformPoint(stump->transform().position().xy());
  EXPECT_LT((at - elbow).Length(), 0.05f) << "the stump sits at the elbow";
  EXPECT_TRUE(Node(forearm)->IsDisconnected);
  EXPECT_GE(Node(forearm)->BleedingRate, 19);
  EXPECT_GE(Node(upperArm)->BleedingRate, 19) << "the stump bleeds too";
  EXPECT_TRUE(stump->IsOn());
  RunSeconds(2.5);
  EXPECT_FALSE(Node(forearm)->HasCirculation());
  EXPECT_FALSE(Node(Limb(p, "Hand"))->IsConnectedToMainBody()) << "nothing feeds what hangs below the cut";
  EXPECT_TRUE(Node(upperArm)->IsConnectedToMainBody());
  EXPECT_TRUE(p->IsAlive());
}

// Blood evens out with the neighbours' nodes. One removed in play is left out from then on, and
// what it held is never read again (the sanitizer build catches a read of a freed node).
TEST_F(PersonFixture, ANeighbourWhoseBloodNodeIsRemovedIsLeftOut) {
  PersonBehaviour* p = Spawn();
  RunSeconds(0.5);
  LimbBehaviour* forearm = Limb(p, "LowerArm");
  LimbBehaviour* hand = Limb(p, "Hand");
  ASSERT_NE(Node(hand), nullptr);
  Node(hand)->BloodAmount = 0;  // while it counts, it pulls the forearm's blood down
  world.scene.DestroyImmediate(Node(hand));
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(forearm->BloodAmount(), 1);
}

TEST_F(PersonFixture, GrenadeWoundsThePeopleAroundIt) {
  PersonBehaviour* near = Spawn("Human", {-1.5f, 1.05f});
  PersonBehaviour* far = Spawn("Human", {22, 1.05f});
  PersonBehaviour* beyond = Spawn("Human", {-30, 1.05f});
  RunSeconds(1);
  auto healthLost = [](PersonBehaviour* p, int* limbsHit) {
    float lost = 0;
    for (auto& h : p->Limbs) {
      float d = h->InitialHealth - h->Health;
      lost += d;
      if (d > 0.01f) ++*limbsHit;
    }
    return lost;
  };
  int before = 0;
  const float lostBefore = healthLost(near, &before);
  game::ExplosionCreator::CreateFragmentationExplosion(world.scene, 32, {0, 0.9f}, 27, 2, false, false);
  int nearHit = 0, farHit = 0, beyondHit = 0;
  const float nearLost = healthLost(near, &nearHit) - lostBefore;
  healthLost(far, &farHit);
  healthLost(beyond, &beyondHit);
  EXPECT_GE(nearHit, 3) << "near limbs catch several fragments";
  EXPECT_NEAR(std::fmod(nearLost + 0.01f, 3), 0.01f, 0.05f) << "3 health for each fragment of force 2";
  EXPECT_LT(farHit, nearHit);
  EXPECT_EQ(beyondHit, 0) << "fragments reach 27 units";
}

}  // namespace
