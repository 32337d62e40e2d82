// The wire tools driven by a finger: press on the start point, drag, lift on the end point.
#include <algorithm>
#include <sstream>
#include <string>

#include "ToolFixture.h"
#include "platform/Layers.h"
#include "platform/Scenario.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "tools/WireTool.h"
#include "wires/UseWireBehaviour.h"
#include "wires/WireBehaviour.h"

namespace tools_test {
namespace {

using engine::Vec2;
using game::PhysicalBehaviour;
using game::WireBehaviour;

// Adds to ToolScene two crates four units apart, a at x -2 and b at x 2, and a tool list made of
// DragTool and the wire tools.
struct WireTools : ToolScene {
  PhysicalBehaviour* a = nullptr;
  PhysicalBehaviour* b = nullptr;

  WireTools() {
    engine::CollisionMatrix::Load();
    // Replaces the whole list, ProbeTool included. DragTool keeps index 0, where it is already the
    // current tool.
    controller->tools = {"DragTool",      "EnergyWireTool",   "RigidWireTool", "UseWireTool",
                         "WoodStrutTool", "SteelBindingTool", "FixedCableTool"};
    a = Crate("a", {-2, 0});
    b = Crate("b", {2, 0});
    for (auto* p : {a, b}) p->gameObject().layer = engine::Layers::NameToLayer("Objects");
    Frames(1);
  }

  // The cast gives null while the current tool is not a WireTool, DragTool for one, so check it
  // before use.
  game::WireTool* Tool() const { return dynamic_cast<game::WireTool*>(controller->CurrentTool()); }
  engine::LineRenderer* Preview() const {
    return controller->gameObject().GetComponent<engine::LineRenderer>();
  }

  // Plays one whole gesture. The press and the stop at the midpoint last 17 frames, 0.34 s at
  // kFrame, which is past the 0.2 s that makes a hold. Lift() releases at the finger's last
  // position, so the move to the end point has to come before it.
  void DrawWire(Vec2 from, Vec2 to) {
    Press(from);
    Frames(2);
    Move((from + to) * 0.5f);
    Frames(15);
    Move(to);
    Frames(2);
    Lift();
    Frames(2);
  }
};

// Draws one wire per case, then checks which crate owns it, what its joint is tied to and where
// its anchor lies. The cases share one scene, so each must remove its wire and put both crates
// back before the next one starts.
TEST_F(WireTools, AReleaseMakesTheWireItsEndsAllow) {
  enum class On { A, B, Nothing };
  struct Case {
    const char* tool;
    Vec2 from, to;
    On wireOn;     // where the joint and wire go
    bool toWorld;  // held to a world point rather than a body
  } cases[] = {
      {"UseWireTool", {-2, 0.2f}, {2, -0.2f}, On::A, false},
      {"EnergyWireTool", {-2, 0}, {2, 0}, On::A, false},
      {"SteelBindingTool", {-2, 0}, {2, 0}, On::A, false},
      {"EnergyWireTool", {-2, 0}, {0, 3}, On::A, true},                // a rope to a point in the world
      {"FixedCableTool", {-2, 0}, {0, 3}, On::A, true},                // a weld to the world
      {"RigidWireTool", {0, 3}, {2, 0}, On::B, true},                  // started in the world, ended on b
      {"UseWireTool", {-2, 0}, {0, 3}, On::Nothing, false},            // a signal needs an object at each end
      {"EnergyWireTool", {-2, 0}, {-2.3f, 0.3f}, On::Nothing, false},  // lifted on the start object
      {"EnergyWireTool", {0, 3}, {0, 4}, On::Nothing, false},          // nothing at either end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " from " + std::to_string(c.from.x) + "," + std::to_string(c.from.y) +
                 " to " + std::to_string(c.to.x) + "," + std::to_string(c.to.y));
    controller->SetToolByName(c.tool);
    ASSERT_NE(Tool(), nullptr);
    DrawWire(c.from, c.to);
    // Asked for by the base type, so any kind of wire the tool makes is counted.
    std::vector<WireBehaviour*> onA = a->gameObject().GetComponents<WireBehaviour>();
    std::vector<WireBehaviour*> onB = b->gameObject().GetComponents<WireBehaviour>();
    EXPECT_EQ(onA.size(), c.wireOn == On::A ? 1u : 0u);
    EXPECT_EQ(onB.size(), c.wireOn == On::B ? 1u : 0u);
    // Stays null in the On::Nothing cases, which the two counts above have already checked.
    WireBehaviour* wire = !onA.empty() ? onA[0] : !onB.empty() ? onB[0] : nullptr;
    if (wire) {
      ASSERT_NE(wire->joint(), nullptr);
      if (c.toWorld) {
        EXPECT_EQ(wire->joint()->connectedBody(), nullptr);
      } else {
        EXPECT_EQ(wire->joint()->connectedBody(), b->gameObject().GetComponent<engine::Rigidbody2D>());
      }
      // The start point is where the finger went down, in the start object's space.
      PhysicalBehaviour* owner = c.wireOn == On::A ? a : b;
      Vec2 anchorWorld = owner->transform().TransformPoint(wire->joint()->anchor());
      // The anchor is at the owner's end of the wire. For RigidWireTool from {0, 3} to {2, 0} the
      // owner is b, so the lift point {2, 0} is expected and not the press point.
      Vec2 expected = c.wireOn == On::A ? c.from : c.to;
      EXPECT_NEAR(anchorWorld.x, expected.x, 0.1);
      EXPECT_NEAR(anchorWorld.y, expected.y, 0.1);
      // The joint does not go at once: the check below still expects one on a, and the frame after
      // it lets the removal finish.
      wire->Remove();
    }
    EXPECT_EQ(a->gameObject().GetComponent<engine::Joint2D>() != nullptr, c.wireOn == On::A);
    Frames(1);
    // Later cases press and lift at fixed world points, so position and rotation must both be
    // restored.
    a->transform().SetPosition(Vec2{-2, 0});
    b->transform().SetPosition(Vec2{2, 0});
    a->transform().SetRotation(0);
    b->transform().SetRotation(0);
    Frames(1);
  }
}

// Both drags end at {1, 1}, away from the crates. UseWireTool needs an object at each end, so
// neither round leaves a wire behind.
TEST_F(WireTools, APreviewLineFollowsTheFingerUntilItLifts) {
  controller->SetToolByName("UseWireTool");
  // Fetched once for both rounds, so the tool has to keep this renderer and only switch it on and
  // off.
  engine::LineRenderer* preview = Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->enabled());
  for (Vec2 start : {Vec2{-2, 0}, Vec2{0, 3}}) {  // from an object, and from empty space
    Press(start);
    Frames(2);
    Move({1, 1});
    Frames(3);
    EXPECT_TRUE(preview->enabled());
    ASSERT_EQ(preview->points.size(), 2u);
    EXPECT_NEAR(preview->points[0].x, start.x, 0.05);
    EXPECT_NEAR(preview->points[1].x, 1, 0.05);
    EXPECT_NEAR(preview->points[1].y, 1, 0.05);
    Lift();
    Frames(1);
    EXPECT_FALSE(preview->enabled());
  }
}

// Only a is sent Use, so b can hear it only if the drawn wire passes it on.
TEST_F(WireTools, ADrawnPropagationWireCarriesASignal) {
  controller->SetToolByName("UseWireTool");
  DrawWire({-2, 0}, {2, 0});
  ASSERT_NE(a->gameObject().GetComponent<game::UseWireBehaviour>(), nullptr);
  MessageLog::Heard().clear();
  a->gameObject().SendMessage(game::msg::Use, game::ActivationPropagation{});
  // The signal may take time to arrive, so b is given 0.3 s, or 15 frames, before the log is read.
  scene.RunSeconds(0.3, kFrame);
  EXPECT_NE(std::find(MessageLog::Heard().begin(), MessageLog::Heard().end(), "b:Use"),
            MessageLog::Heard().end());
}

}  // namespace
}  // namespace tools_test

namespace tools_test {
namespace {

// A finished wire has a touch collider that also covers the crates at its ends. A press there must
// still give DragTool the crate, at the start and at the end of the wire alike.
TEST_F(WireTools, AnObjectUnderAWireCanStillBePickedUp) {
  controller->SetToolByName("EnergyWireTool");
  DrawWire({-2, 0}, {2, 0});
  // This has to stop the test on failure, because the [0] below would read from an empty vector.
  ASSERT_EQ(a->gameObject().GetComponents<WireBehaviour>().size(), 1u);
  controller->SetToolByName("DragTool");
  WireBehaviour* wire = a->gameObject().GetComponents<WireBehaviour>()[0];
  // Right on the wire, where it starts on a and where it ends on b: its touch collider is there too.
  for (PhysicalBehaviour* p : {a, b}) {
    Vec2 at = p->transform().position().xy();
    input.MouseMove(game::WorldToScreen(scene, at));  // a mouse hovers first
    Frames(2);
    // Without this check the test could pass with the wire's collider off or elsewhere, and prove
    // nothing about the overlap.
    ASSERT_TRUE(wire->collider->enabled() && wire->collider->OverlapPoint(at));
    Press(at);
    Frames(2);
    EXPECT_EQ(Drag()->ActiveSingleSelected.Get(), p) << p->gameObject().name;
    Lift();
    Frames(2);
  }
}

TEST_F(WireTools, ScriptsWireAndUnwireObjects) {
  std::ostringstream out, err;
  engine::Scenario s(scene, out, err);
  // The steel line gives a point after each name. Crate a stands at x -2, yet its anchor must read
  // 0.5, so the numbers are in the object's own space.
  int rc = s.Run(R"(
wire use a b
wire steel a 0.5 0 b -0.5 0
wire energy b world 2 3
step frames 2
expect a UseWireBehaviour.usedToHaveConnectedBody == true
expect a SteelBindingBehaviour.currentAnchor.x ~= 0.5
expect b EnergyWireBehaviour.usedToHaveConnectedBody == false
unwire a b
step frames 1
)");
  EXPECT_EQ(rc, engine::Scenario::kOk) << err.str();
  EXPECT_TRUE(a->gameObject().GetComponents<WireBehaviour>().empty());
  // The use and steel wires both ran from a to b and are gone. The energy wire starts on b and is
  // held to the world, so unwire a b leaves it.
  EXPECT_EQ(b->gameObject().GetComponents<WireBehaviour>().size(), 1u);

  struct Bad {
    const char* line;
    const char* complaint;
  } bad[] = {{"wire hammer a b", "no wire tool hammer"},
             {"wire use a nobody", "no object nobody"},
             {"wire use a world 0 5", "no wire is made"},
             {"wire energy a b extra", "unexpected words"},
             {"unwire a", "no wire starts on a"}};
  // This b hides the crate b inside the loop. The lines share one scene, and the last complaint
  // depends on the failed wire lines before it leaving nothing on a.
  for (const Bad& b : bad) {
    std::ostringstream o, e;
    engine::Scenario bs(scene, o, e);
    EXPECT_EQ(bs.Run(b.line), engine::Scenario::kScriptError) << b.line;
    EXPECT_NE(e.str().find(b.complaint), std::string::npos) << e.str();
  }
}

}  // namespace
}  // namespace tools_test
