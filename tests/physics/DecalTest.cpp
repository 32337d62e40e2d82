// Marks on the map's surfaces: blood and blast marks painted onto a floor with no picture of
// its own, kept on its face, one controller per kind, near marks merged, all off by preference.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "physics/DecalControllerBehaviour.h"
#include "platform/Preferences.h"
#include "platform/render/SpriteRenderer.h"
#include "world/DecalInformation.h"
#include "world/Messages.h"

using namespace engine;
using namespace game;

namespace {

// A static floor whose body has no renderer; the picture is on a child tile, so marks have to take
// their layer and order from there. Centred at y = -2 and 4 high, it has its top face at y = 0,
// where the tests place their marks.
struct Floor {
  testing_support::PhysicsTestWorld world;
  GameObject* floor = nullptr;
  Floor() {
    floor = world.scene.CreateObject("Floor");
    floor->transform().SetPosition(Vec2{0, -2});
    floor->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 4});
    floor->AddComponent<PhysicalBehaviour>()->Properties = &testing_support::PlainMaterial();
    GameObject* tile = world.scene.CreateObject("Tile", floor);
    auto* r = tile->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::WhiteSquare();
    r->sortingLayer = "Foreground";
    // Marks are expected one above this, at 8.
    r->sortingOrder = 7;
    world.scene.RunFrames(1);
  }
  void Mark(const DecalInformation& kind, Vec2 at, float size = 1) {
    floor->SendMessage(msg::Decal, DecalInstruction(kind, at, size));
  }
  // Marks are told from the tile by name. Searching backwards from position 0 can match only at
  // the very start, so rfind works here as a prefix test.
  std::vector<SpriteRenderer*> Marks() {
    std::vector<SpriteRenderer*> all, marks;
    floor->GetComponentsInChildren(all);
    for (SpriteRenderer* r : all)
      if (r->gameObject().name.rfind("decal ", 0) == 0) marks.push_back(r);
    return marks;
  }
};

}  // namespace

TEST(Decals, MarksOnASurfaceLieOnItsFaceAboveItsTiles) {
  // The preference is shared by the whole process, so each test sets it for itself before it
  // builds a floor.
  Preferences::Main().SetString("decals", "on");
  Floor f;
  f.Mark(Decals::HumanBlood(), {1, 0});      // on the ground line
  f.Mark(Decals::HumanBlood(), {1.05f, 0});  // too near the first: left out
  f.Mark(Decals::HumanBlood(), {3, 0});
  f.Mark(Decals::BlastMark(), {-4, 0}, 2);
  std::vector<DecalControllerBehaviour*> controllers;
  f.floor->GetComponents(controllers);
  ASSERT_EQ(controllers.size(), 2u);  // one per kind
  std::vector<SpriteRenderer*> marks = f.Marks();
  ASSERT_EQ(marks.size(), 3u);
  for (SpriteRenderer* m : marks) {
    Vec2 c = m->transform().position().xy();
    // Sprite size times world scale, halved, gives the mark's reach from its centre. Rotation is
    // not counted, so the box is right only for marks that lie along the axes.
    Vec2 half = Vec2{m->sprite->size().x * m->transform().lossyScale().x,
                     m->sprite->size().y * m->transform().lossyScale().y} *
                0.5f;
    Bounds2D b{c - half, c + half};
    // With the floor's top at y = 0, a mark's upper edge may lie from just above -0.05 up to 0.02.
    EXPECT_LE(b.max.y, 0.02f) << "a mark sticks up out of the floor";
    EXPECT_GT(b.max.y, -0.05f) << "a mark sank away from the floor's top";
    EXPECT_LT(b.max.y - b.min.y, b.max.x - b.min.x) << "a mark on the floor is seen edge on";
    EXPECT_EQ(m->sortingLayer, "Foreground");
    EXPECT_EQ(m->sortingOrder, 8);
  }
  // The two blood marks come first and the blast mark last, in the order they were sent.
  EXPECT_EQ(marks[0]->color, Decals::HumanBlood().Color);
  EXPECT_EQ(marks[2]->color, Decals::BlastMark().Color);
}

TEST(Decals, NothingIsPaintedWithDecalsOffOrOnAnObjectWithItsOwnPicture) {
  Preferences::Main().SetString("decals", "off");
  Floor f;
  // The same kind and place leave a mark in the test above, so only the preference can be what
  // stops it here.
  f.Mark(Decals::HumanBlood(), {1, 0});
  EXPECT_TRUE(f.Marks().empty());
  // With decals off not even a controller is added, so nothing is left behind on the floor.
  EXPECT_EQ(f.floor->GetComponent<DecalControllerBehaviour>(), nullptr);
  // Switched on before the crate is marked, so its refusal cannot come from the preference.
  Preferences::Main().SetString("decals", "on");

  PhysicalBehaviour* crate = f.world.Box();
  f.world.scene.RunFrames(1);
  crate->gameObject().SendMessage(msg::Decal, DecalInstruction(Decals::HumanBlood(), {0, 0.5f}, 1));
  EXPECT_EQ(crate->gameObject().GetComponent<DecalControllerBehaviour>(), nullptr);
}
