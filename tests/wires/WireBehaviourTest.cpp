// The wire kinds: what joint each makes, how it is drawn and follows its ends, how it breaks or
// is cut, wires to the world, the loss of an end, and the rebuild from saved members.
#include <cmath>
#include <functional>
#include <string>

#include "physics/Optout.h"
#include "platform/ComponentClass.h"
#include "platform/Value.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "tools/EnergyWireTool.h"
#include "tools/FixedCableTool.h"
#include "tools/RigidWireTool.h"
#include "tools/SteelBindingTool.h"
#include "tools/UseWireTool.h"
#include "tools/WoodStrutTool.h"
#include "wires/EnergyWireBehaviour.h"
#include "wires/FixedCableBehaviour.h"
#include "wires/RigidWireBehaviour.h"
#include "wires/SteelBindingBehaviour.h"
#include "wires/UseWireBehaviour.h"
#include "wires/WireTestWorld.h"
#include "wires/WoodStrutBehaviour.h"

namespace wires_test {
namespace {

using engine::Vec2;
using game::PhysicalBehaviour;
using game::WireBehaviour;

using MakeFn = std::function<WireBehaviour*(WireWorld&, PhysicalBehaviour*, PhysicalBehaviour*)>;

// Fixes the tool type inside a lambda, so that tables can hold makers for different tools as one
// MakeFn type. It passes no world points, so both objects must be given; a null one would put that
// end at the origin.
template <class Tool>
MakeFn Maker() {
  return [](WireWorld& w, PhysicalBehaviour* a, PhysicalBehaviour* b) { return w.Wire<Tool>(a, b); };
}

// One row of expectations for a wire kind. The tests loop over the rows, so a new kind is covered
// by adding a row, and a changed joint or look has to be changed here too.
struct Kind {
  const char* name;
  MakeFn make;
  const char* wireClass;
  bool distance;     // a distance joint (else fixed)
  bool rope;         // only the maximum length holds
  int segments;      // of the drawn line
  float breakForce;  // of the joint as made
  const char* material;
  float width;
  bool cutBySlice;          // "Slice" removes it
  const char* breakEffect;  // the object a break leaves, or null
};

// Stands for a joint without a force limit. Infinity equals itself, so the exact comparison of
// break forces works for these rows as well.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Building this table only wraps lambdas. No tool is touched until a test calls make, by which
// time the fixture's constructor has registered the wire and tool classes.
const Kind kKinds[] = {
    {"energy", Maker<game::EnergyWireTool>(), "EnergyWireBehaviour", true, true, 16, kInf, "Wire", 0.05f,
     true, nullptr},
    {"rigid", Maker<game::RigidWireTool>(), "RigidWireBehaviour", true, false, 1, kInf, "RigidWire", 0.08f,
     true, nullptr},
    {"use", Maker<game::UseWireTool>(), "UseWireBehaviour", true, true, 16, kInf, "LogicWire", 0.05f, true,
     nullptr},
    {"strut", Maker<game::WoodStrutTool>(), "WoodStrutBehaviour", true, false, 1, 1000, "WoodStrut", 0.08f,
     true, "strut break effect"},
    {"steel", Maker<game::SteelBindingTool>(), "SteelBindingBehaviour", false, false, 1, 5000, "SteelBinding",
     0.1f, false, "steel break effect"},
    {"cable", Maker<game::FixedCableTool>(), "FixedCableBehaviour", false, false, 1, kInf, "FixedCable",
     0.06f, true, nullptr},
};

// Finds the drawn line under the object that holds the wire, which is not the far end. Children
// already marked for destruction are passed over, so a wire that is on its way out counts as gone.
// With several wires on one object it returns just the first line.
engine::GameObject* LineChild(const PhysicalBehaviour* p) {
  for (engine::GameObject* c : p->gameObject().children())
    if (c->name == "Wire" && !c->IsBeingDestroyed()) return c;
  return nullptr;
}

TEST_F(WireWorld, EachKindJoinsDrawsAndFollowsItsEnds) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    PhysicalBehaviour* a = Crate("a", {0, 0}, true);
    PhysicalBehaviour* b = Crate("b", {3, 0}, true);
    WireBehaviour* wire = k.make(*this, a, b);
    ASSERT_NE(wire, nullptr);
    Frames(2);
    EXPECT_EQ(wire->GetClass().name(), k.wireClass);
    engine::Joint2D* j = wire->joint();
    ASSERT_NE(j, nullptr);
    // The joint belongs on the object where the drag began and points at the other; a swap of the
    // two would still hold them together but fail here.
    EXPECT_EQ(&j->gameObject(), &a->gameObject());
    EXPECT_EQ(j->connectedBody(), b->gameObject().GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(j->breakForce(), k.breakForce);
    if (k.distance) {
      auto* d = dynamic_cast<engine::DistanceJoint2D*>(j);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->maxDistanceOnly(), k.rope);
      EXPECT_NEAR(d->distance(), 3, 1e-4);
      // Objects on a distance joint may still bump into each other, while those on a fixed joint
      // ignore each other, as the other branch checks.
      EXPECT_TRUE(d->enableCollision());
    } else {
      ASSERT_NE(dynamic_cast<engine::FixedJoint2D*>(j), nullptr);
      EXPECT_FALSE(j->enableCollision());
    }

    engine::GameObject* child = LineChild(a);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child->GetComponent<game::Optout>(), nullptr);
    auto* line = child->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // A line of n segments needs n + 1 points: 17 for the ropes' 16 segments, 2 for a straight
    // wire.
    ASSERT_EQ(line->points.size(), static_cast<size_t>(k.segments + 1));
    EXPECT_NEAR(line->points.front().x, 0, 1e-4);
    EXPECT_NEAR(line->points.back().x, 3, 1e-4);
    EXPECT_FLOAT_EQ(line->startWidth, k.width);
    ASSERT_NE(line->material, nullptr);
    EXPECT_EQ(line->material->name(), std::string(WireBehaviour::MaterialFolder) + k.material);
    EXPECT_EQ(wire->WireMaterialName, k.material);
    // Stress sounds are checked for struts and steel only; for the other kinds both casts give
    // null and the blocks are skipped.
    if (auto* strut = dynamic_cast<game::WoodStrutBehaviour*>(wire)) {
      EXPECT_FALSE(strut->stress.empty()) << "creaks";
      EXPECT_NE(strut->audioSource.Get(), nullptr);
    }
    if (auto* steel = dynamic_cast<game::SteelBindingBehaviour*>(wire)) {
      EXPECT_FALSE(steel->stress.empty()) << "groans";
      EXPECT_NE(steel->audioSource.Get(), nullptr);
    }

    // The far end moves: the line's end goes with it.
    b->transform().SetPosition(Vec2{2, 1});
    Frames(1);
    EXPECT_NEAR(line->points.back().x, 2, 1e-3);
    EXPECT_NEAR(line->points.back().y, 1, 1e-3);

    // The scene outlives the loop, so each round clears its crates before the next one places its
    // own at the same spots.
    scene.Destroy(&a->gameObject());
    scene.Destroy(&b->gameObject());
    Frames(1);
  }
}

// The crates are dynamic here, unlike in the test above, because the steel case needs a body that
// pulls on its joint.
TEST_F(WireWorld, SliceCutsEveryKindButSteelAndABreakLeavesItsEffect) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    PhysicalBehaviour* a = Crate("a", {0, 0});
    PhysicalBehaviour* b = Crate("b", {3, 0});
    // A handle turns false once its component is destroyed, which is what the checks below read. A
    // raw pointer would be left dangling by the cut.
    engine::Handle<WireBehaviour> wire = k.make(*this, a, b);
    Frames(2);
    a->gameObject().SendMessage(game::msg::Slice);
    Frames(3);
    EXPECT_EQ(static_cast<bool>(wire), !k.cutBySlice);
    EXPECT_EQ(LineChild(a) != nullptr, !k.cutBySlice);
    EXPECT_EQ(a->gameObject().GetComponent<engine::Joint2D>() != nullptr, !k.cutBySlice);
    // Only the strut's row has both: being cut leaves the same effect as being broken by force.
    if (k.cutBySlice && k.breakEffect) {
      EXPECT_NE(scene.Find(k.breakEffect), nullptr);
    }

    if (wire) {  // steel: only force breaks it
      // Lowering the limit from 5000 to 1 makes the sudden speed of 50 on the far crate enough to
      // break the joint within two frames.
      wire->joint()->SetBreakForce(1);
      b->gameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity({50, 0});
      Frames(2);
      EXPECT_FALSE(wire);
      ASSERT_NE(scene.Find(k.breakEffect), nullptr);
      Seconds(4.2);
      EXPECT_EQ(scene.Find(k.breakEffect), nullptr) << "the effect removes itself";
    }
    scene.Destroy(&a->gameObject());
    scene.Destroy(&b->gameObject());
    Frames(1);
  }
}

TEST_F(WireWorld, AWireToTheWorldPinsItsObject) {
  // The fixture starts without gravity, and then both crates would stay at y = 0 even if their
  // wires held nothing.
  scene.System<engine::PhysicsWorld>().SetGravity({0, -9.81f});
  // A rope of the touched length: the crate hangs 2 below the point, a fixed cable holds it in place.
  PhysicalBehaviour* hung = Crate("hung", {0, 0});
  // The start point is ignored because an object is given. From (0, 0) to (0, 2) the rope is 2
  // long, so the crate begins at full stretch and should not drop.
  WireBehaviour* rope = Wire<game::EnergyWireTool>(hung, nullptr, {}, {0, 2});
  PhysicalBehaviour* welded = Crate("welded", {5, 0});
  WireBehaviour* weld = Wire<game::FixedCableTool>(welded, nullptr, {}, {5, 2});
  ASSERT_NE(rope, nullptr);
  ASSERT_NE(weld, nullptr);
  Seconds(1);
  EXPECT_EQ(rope->joint()->connectedBody(), nullptr);
  EXPECT_NEAR(hung->transform().position().y, 0, 0.05);
  EXPECT_NEAR(welded->transform().position().y, 0, 0.05);
  EXPECT_NEAR(welded->transform().position().x, 5, 0.05);
  // The cable is drawn to the released point, which moves with the crate.
  auto* line = LineChild(welded)->GetComponent<engine::LineRenderer>();
  EXPECT_NEAR(line->points.back().y, 2, 0.05);

  // A propagation wire needs an object at both ends.
  EXPECT_EQ(Wire<game::UseWireTool>(hung, nullptr, {}, {0, 2}), nullptr);
  // A refused wire must also leave no half-made component behind on the start object.
  EXPECT_EQ(hung->gameObject().GetComponents<game::UseWireBehaviour>().size(), 0u);
}

// With no start object, the end object has to own both the wire and the joint. The joint's
// connected side is then the world point where the drag began, here y = 3.
TEST_F(WireWorld, AWireStartedInTheWorldHangsOnTheEndObject) {
  PhysicalBehaviour* b = Crate("b", {0, 0}, true);
  WireBehaviour* wire = Wire<game::RigidWireTool>(nullptr, b, {0, 3}, {});
  ASSERT_NE(wire, nullptr);
  Frames(1);
  EXPECT_EQ(&wire->gameObject(), &b->gameObject());
  EXPECT_EQ(wire->joint()->connectedBody(), nullptr);
  EXPECT_NEAR(wire->joint()->connectedAnchor().y, 3, 1e-4);
}

TEST_F(WireWorld, AReleaseOnTheStartObjectMakesNoWire) {
  PhysicalBehaviour* a = Crate("a", {0, 0});
  EXPECT_EQ(Wire<game::EnergyWireTool>(a, a), nullptr);
  EXPECT_EQ(a->gameObject().GetComponent<engine::Joint2D>(), nullptr);
}

TEST_F(WireWorld, LosingEitherEndRemovesTheWireWithItsJoint) {
  for (bool destroyFar : {true, false}) {
    SCOPED_TRACE(destroyFar ? "far end" : "own object");
    PhysicalBehaviour* a = Crate("a", {0, 0});
    PhysicalBehaviour* b = Crate("b", {3, 0});
    engine::Handle<WireBehaviour> wire = Wire<game::EnergyWireTool>(a, b);
    // The joint is a separate component from the wire, so it gets its own handle to show that it
    // does not outlive the wire.
    engine::Handle<engine::Joint2D> joint = wire->joint();
    Frames(2);
    scene.Destroy(destroyFar ? &b->gameObject() : &a->gameObject());
    Frames(2);
    EXPECT_FALSE(wire);
    EXPECT_FALSE(joint);
    // Only in this round does the first crate still exist; in the other it was the object
    // destroyed and must not be touched again.
    if (destroyFar) {
      EXPECT_EQ(LineChild(a), nullptr);
      scene.Destroy(&a->gameObject());
    }
    Frames(1);
  }
}

TEST_F(WireWorld, TheContextMenuActionDeletesTheWiresOfAnObject) {
  PhysicalBehaviour* a = Crate("a", {0, 0});
  PhysicalBehaviour* b = Crate("b", {3, 0});
  engine::Handle<WireBehaviour> w1 = Wire<game::EnergyWireTool>(a, b);
  engine::Handle<WireBehaviour> w2 = Wire<game::SteelBindingTool>(a, b);
  Frames(2);
  // The action is looked up by its identity in the class description, the same list the context
  // menu's buttons are declared in, and then run on one particular wire.
  for (WireBehaviour* w : {w1.Get(), w2.Get()}) {
    const engine::ActionInfo* action = nullptr;
    for (const engine::ActionInfo& info : w->GetClass().actions())
      if (info.identity == "deleteWires") action = &info;
    ASSERT_NE(action, nullptr);
    action->run(*w);
  }
  // The handles are read after a frame, once the requested removals have been carried out.
  Frames(1);
  EXPECT_FALSE(w1);
  EXPECT_FALSE(w2);
  EXPECT_EQ(a->gameObject().GetComponent<engine::Joint2D>(), nullptr);
  EXPECT_EQ(LineChild(a), nullptr);
}

TEST_F(WireWorld, AWireUnderThePointerTurnsToTheDeleteLook) {
  PhysicalBehaviour* a = Crate("a", {0, 0}, true);
  PhysicalBehaviour* b = Crate("b", {4, 0}, true);
  WireBehaviour* wire = Wire<game::RigidWireTool>(a, b);
  Frames(1);
  auto* line = LineChild(a)->GetComponent<engine::LineRenderer>();
  const std::string deleteLook = std::string(WireBehaviour::MaterialFolder) + "DeleteWire";
  // The wire runs along y = 0 from x = 0 to 4 and is 0.08 wide. Offsets of 0.01 and 0.02 fall
  // within its half width of 0.04, 0.5 is well beside it, and x = 9 lies past its end.
  struct Step {
    engine::Vec3 pointer;
    bool over;
  } steps[] = {{{2, 0.01f, 0}, true}, {{2, 0.5f, 0}, false}, {{2, -0.02f, 0}, true}, {{9, 0, 0}, false}};
  for (const Step& s : steps) {
    global->mousePosLocal = s.pointer;
    Frames(1);
    // Comparing the two booleans checks both directions: the delete look must appear under the
    // pointer and give way again when the pointer leaves.
    EXPECT_EQ(line->material->name() == deleteLook, s.over) << s.pointer.x << ", " << s.pointer.y;
    EXPECT_EQ(wire->mouseOverlapCached, s.over);
  }
}

TEST_F(WireWorld, ASlackRopeSagsByHalfItsSlackTimesItsLength) {
  PhysicalBehaviour* a = Crate("a", {0, 0}, true);
  PhysicalBehaviour* b = Crate("b", {1, 0}, true);
  WireBehaviour* wire = Wire<game::EnergyWireTool>(a, b);
  Frames(1);
  // The rope's length was fixed at 1 when it was made, so halving the gap leaves 0.5 of slack.
  b->transform().SetPosition(Vec2{0.5f, 0});
  Frames(1);
  const auto& p = wire->points();
  // Of the 17 points, index 8 is the middle and index 16 the far end.
  ASSERT_EQ(p.size(), 17u);
  // slack 0.5, ParabolaFunction(0.5) = 1, length 1: 0.25 below the straight line at the middle.
  EXPECT_NEAR(p[8].x, 0.25f, 1e-4);
  EXPECT_NEAR(p[8].y, -0.25f, 1e-4);
  EXPECT_NEAR(p[16].x, 0.5f, 1e-4);
  EXPECT_NEAR(p[16].y, 0, 1e-4);
  // Taut: straight.
  b->transform().SetPosition(Vec2{1, 0});
  Frames(1);
  EXPECT_NEAR(wire->points()[8].y, 0, 1e-4);
}

TEST_F(WireWorld, AnEnergyWireMovesChargeFromTheHigherEnd) {
  struct Case {
    float a, b, expectA, expectB;
  } cases[] = {
      {10, 0, 10, 8.9f},  // the lower end takes 89 % of the difference
      {0, 10, 8.9f, 10},  // whichever end it is
      {5, 5, 5, 5},       // a tie moves nothing
  };
  for (const Case& c : cases) {
    PhysicalBehaviour* a = Crate("a", {0, 0}, true);
    PhysicalBehaviour* b = Crate("b", {3, 0}, true);
    WireBehaviour* wire = Wire<game::EnergyWireTool>(a, b);
    Frames(1);
    a->SetCharge(c.a);
    b->SetCharge(c.b);
    // A single tick by hand gives exactly one transfer: 0 + 0.89 * (10 - 0) = 8.9, with the higher
    // end keeping its 10. A second tick would already raise the 8.9 to about 9.88. The charges are
    // set after the frame for the same reason.
    wire->Tick();
    EXPECT_NEAR(a->Charge(), c.expectA, 1e-4);
    EXPECT_NEAR(b->Charge(), c.expectB, 1e-4);
    scene.Destroy(&a->gameObject());
    scene.Destroy(&b->gameObject());
    Frames(1);
  }
}

TEST_F(WireWorld, AWoodStrutWeakensAsAnEndBurns) {
  PhysicalBehaviour* a = Crate("a", {0, 0}, true);
  PhysicalBehaviour* b = Crate("b", {3, 0}, true);
  WireBehaviour* strut = Wire<game::WoodStrutTool>(a, b);
  Frames(1);
  for (float progress : {0.0f, 0.5f, 1.0f}) {
    b->SetBurnProgress(progress);
    strut->Tick();
    // Burning at the far end alone is enough: progress 0.5 gives a limit of 500 and progress 1
    // gives 0. The limit is read straight after the tick, before a physics step can act on it.
    EXPECT_FLOAT_EQ(strut->joint()->breakForce(), (1 - progress) * 1000);
  }
}

// Every member a snapshot keeps, read from a live wire and written into a fresh component on
// another pair of objects, builds the same joint and line there.
TEST_F(WireWorld, AWireRestoredFromItsMembersRebuildsItsJoint) {
  struct Case {
    const char* name;
    MakeFn make;
    bool toWorld;
  } cases[] = {
      {"rope", Maker<game::EnergyWireTool>(), false},
      {"strut", Maker<game::WoodStrutTool>(), false},
      {"steel", Maker<game::SteelBindingTool>(), false},
      {"rope to the world",
       [](WireWorld& w, PhysicalBehaviour* a, PhysicalBehaviour*) {
         // The second object is ignored; the wire runs from the first one to the world point (1,
         // 4).
         return w.Wire<game::RigidWireTool>(a, nullptr, {}, {1, 4});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicalBehaviour* a = Crate("a", {0, 0}, true);
    PhysicalBehaviour* b = Crate("b", {2, 1}, true);
    // The turn makes local and world coordinates differ, so an anchor restored in the wrong space
    // shows up in the comparisons below.
    a->transform().SetRotation(30);
    WireBehaviour* live = c.make(*this, a, b);
    Frames(2);

    // The copy: same poses, 10 to the right.
    PhysicalBehaviour* a2 = Crate("a2", {10, 0}, true);
    PhysicalBehaviour* b2 = Crate("b2", {12, 1}, true);
    a2->transform().SetRotation(30);
    Frames(1);
    // Adding by the live wire's class gives the same concrete type, which the member setters below
    // rely on.
    auto* fresh = static_cast<WireBehaviour*>(a2->gameObject().AddComponent(live->GetClass()));
    for (const engine::MemberInfo& m : live->GetClass().members()) {
      if (m.flags & (engine::kMemberNonSerialised | engine::kMemberSkip)) continue;
      if (m.name == "otherPhysicalBehaviour") continue;  // references are linked by identity
      std::string error;
      ASSERT_TRUE(m.set(*fresh, m.get(*live), error)) << m.name << ": " << error;
    }
    // The reference skipped in the copy is linked by hand to the matching crate. For the wire to
    // the world it stays null, which is what marks that end as the world.
    if (!c.toWorld) fresh->otherPhysicalBehaviour = b2;
    // Sent only after all members and the link are in place, since the rebuild works from them.
    a2->gameObject().SendMessageDownwards(game::msg::OnAfterDeserialise, std::vector<engine::GameObject*>{});
    Frames(1);

    engine::Joint2D* j = fresh->joint();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->connectedBody(), c.toWorld ? nullptr : b2->gameObject().GetComponent<engine::Rigidbody2D>());
    EXPECT_NEAR(j->anchor().x, live->joint()->anchor().x, 1e-4);
    EXPECT_NEAR(j->anchor().y, live->joint()->anchor().y, 1e-4);
    EXPECT_EQ(j->breakForce(), live->joint()->breakForce());
    EXPECT_EQ(j->breakTorque(), live->joint()->breakTorque());
    EXPECT_EQ(j->enableCollision(), live->joint()->enableCollision());
    if (auto* d = dynamic_cast<engine::DistanceJoint2D*>(j)) {
      auto* ld = static_cast<engine::DistanceJoint2D*>(live->joint());
      EXPECT_NEAR(d->distance(), ld->distance(), 1e-4);
      EXPECT_EQ(d->maxDistanceOnly(), ld->maxDistanceOnly());
    }
    EXPECT_EQ(fresh->WireMaterial, live->WireMaterial);
    ASSERT_EQ(fresh->points().size(), live->points().size());
    // The copy stands 10 further right, and that holds for the wire to the world too: its far end
    // must shift with its object instead of staying at one world point.
    EXPECT_NEAR(fresh->points().back().x - 10, live->points().back().x, 1e-3);
    EXPECT_NEAR(fresh->points().back().y, live->points().back().y, 1e-3);
    // One joint and one line: the rebuild does not leave the members' first try behind.
    EXPECT_EQ(a2->gameObject().GetComponents<engine::Joint2D>().size(), 1u);

    for (auto* p : {a, b, a2, b2}) scene.Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(WireWorld, ARestoredWireLoadsOnlyWireMaterialsByName) {
  PhysicalBehaviour* a = Crate("a", {0, 0}, true);
  PhysicalBehaviour* b = Crate("b", {2, 0}, true);
  // Adding the component directly, without a tool, imitates a restored wire: its members are
  // filled in before the first frame, and the joint is built from them.
  auto* wire = a->gameObject().AddComponent<game::RigidWireBehaviour>();
  wire->otherPhysicalBehaviour = b;
  wire->currentDistance = 2;
  // Simply appended to the material folder, this name would lead out of it to another resource.
  wire->WireMaterialName = "../Shaders/SelectionOutline";
  Frames(1);
  ASSERT_NE(wire->joint(), nullptr);
  // The member itself is put back to the kind's own name, not just the loaded material, and the
  // joint is still built.
  EXPECT_EQ(wire->WireMaterialName, "RigidWire");
  EXPECT_EQ(wire->WireMaterial->name(), std::string(WireBehaviour::MaterialFolder) + "RigidWire");
}

}  // namespace
}  // namespace wires_test
