// Buttons declared as actions in a class description: made per component, in order after the
// appended ones, inherited and redeclared like members, and dead once their component is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "world/ContextMenuOptionComponent.h"

using namespace engine;
using namespace game;

namespace {

class TestLamp : public Component {
  SANDBOX_COMPONENT(TestLamp)
 public:
  bool on = false;
  int brightness = 3;
  void Toggle() { on = !on; }
};

class TestDimmerLamp : public TestLamp {
  SANDBOX_COMPONENT(TestDimmerLamp)
};

SANDBOX_DEFINE_COMPONENT(TestLamp)
void TestLamp::Describe(ClassBuilder<TestLamp>& c) {
  c.Action({.identity = "toggle",
            .label = [](const TestLamp& l) -> std::string { return l.on ? "Switch off" : "Switch on"; },
            .description = "Switches the lamp",
            .run = &TestLamp::Toggle});
}

SANDBOX_DEFINE_COMPONENT(TestDimmerLamp)
void TestDimmerLamp::Describe(ClassBuilder<TestDimmerLamp>& c) {
  c.Base<TestLamp>();
  c.Action({.identity = "dim",
            .label = "Dim",
            .description = "Makes the lamp dimmer",
            .labelWhenSeveral = "Dim all",
            .icon = "Sprites/Icons/Dim",
            .condition = [](const TestDimmerLamp& l) { return l.on && l.brightness > 0; },
            .run = [](TestDimmerLamp& l) { --l.brightness; }});
  c.Action({.identity = "toggle", .label = "Toggle", .description = "Switches the dimmer lamp"});
}

std::vector<std::string> Identities(std::vector<ContextMenuButton>& buttons) {
  std::vector<std::string> ids;
  for (auto& b : buttons) ids.push_back(b.Identity);
  return ids;
}

TEST(DeclaredButtons, FollowTheAppendedOnesPerComponentAndActOnTheirOwnComponent) {
  Scene scene;
  GameObject* go = scene.CreateObject("Lamps");
  auto* options = go->AddComponent<ContextMenuOptionComponent>();
  auto* lamp = go->AddComponent<TestLamp>();
  auto* dimmer = go->AddComponent<TestDimmerLamp>();
  options->Buttons.emplace_back("plusDuration", "Threshold", "Increase threshold", [] {});

  std::vector<ContextMenuButton>& all = options->AllButtons();
  // The dimmer keeps its base's order; its redeclared "toggle" replaces the base's in place.
  EXPECT_EQ(Identities(all), (std::vector<std::string>{"plusDuration", "toggle", "toggle", "dim"}));
  EXPECT_EQ(options->AllButtons().size(), 4u) << "a component's buttons are made once";

  ContextMenuButton& lampToggle = all[1];
  ContextMenuButton& dimmerToggle = all[2];
  ContextMenuButton& dim = all[3];
  EXPECT_EQ(lampToggle.LabelNow(), "Switch on");
  EXPECT_EQ(lampToggle.LabelWhenMultipleAreSelected, "Switches the lamp") << "defaults to the description";
  EXPECT_EQ(dimmerToggle.LabelNow(), "Toggle");
  EXPECT_EQ(dim.LabelWhenMultipleAreSelected, "Dim all");
  EXPECT_EQ(dim.Description, "Makes the lamp dimmer");
  EXPECT_EQ(dim.Icon, "Sprites/Icons/Dim");

  lampToggle.Press();
  EXPECT_TRUE(lamp->on);
  EXPECT_FALSE(dimmer->on) << "each button acts on its own component";
  EXPECT_EQ(lampToggle.LabelNow(), "Switch off") << "labels are live";
  EXPECT_FALSE(dim.Offered());
  dimmer->on = true;
  EXPECT_TRUE(dim.Offered());
  dim.Press();
  EXPECT_EQ(dimmer->brightness, 2);
  dimmerToggle.Press();  // declared without a handler: offered, does nothing
  EXPECT_TRUE(dimmer->on);

  // A component added later brings its buttons at the next ask; a destroyed one's stop working.
  go->AddComponent<TestLamp>();
  EXPECT_EQ(options->AllButtons().size(), 5u);
  scene.DestroyImmediate(dimmer);
  ContextMenuButton& deadDim = options->AllButtons()[3];
  EXPECT_FALSE(deadDim.Offered());
  EXPECT_EQ(deadDim.LabelNow(), "");
  deadDim.Press();  // must not reach the destroyed component
  EXPECT_EQ(MergeButtons(options->AllButtons()).size(), 2u) << "plusDuration and the toggles of the lamps";
}

}  // namespace
