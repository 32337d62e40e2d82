/*
 * Runs small text scripts against a scene and checks the exit code, the error text, the dumped
 * JSON and the saved preferences. The fixture keeps one scene for a whole test, while each run
 * gets a new Scenario, so spawned objects last from run to run but "as" names do not. A malformed
 * line ends the script with a script error; a failed expect is only counted, and the script goes
 * on. Commands, argument parsers and expect subjects added by game code go through the same error
 * reporting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/ComponentClass.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "support/TempFolder.h"

using engine::Scenario;
using engine::Value;

namespace {

// Payload of the Hit message. Scripts can send it only once a parser from JSON to this struct has
// been added, which one of the tests does.
struct ProbeHit {
  engine::Vec2 point;
  float damage = 0;
};

// The probe's own messages: scripts can send only what some key declares.
namespace msg {
const engine::Message<> Bump{"Bump"};
const engine::Message<float> Add{"Add"};
const engine::Message<std::string> Rename{"Rename"};
const engine::Message<engine::Vec2> Aim{"Aim"};
const engine::Message<ProbeHit> Hit{"Hit"};
}  // namespace msg

// Component the scripts act on. Each message handler leaves a trace in a field, so a later expect
// or dump can tell which messages arrived and with what argument.
class Probe : public engine::Component {
  SANDBOX_COMPONENT(Probe)
  float Level = 0;
  std::string Label;
  engine::Handle<engine::GameObject> Target;
  // Goes up by one per OnFrame, so it tells how many frames a step command ran.
  int frames = 0;
  engine::Vec2 aimed;
  float damage = 0;

  void OnFrame() override { ++frames; }
  void Bump() { Level += 1; }
  void Add(float v) { Level += v; }
  void Rename(const std::string& s) { Label = s; }
  void Aim(engine::Vec2 v) { aimed = v; }
  void Hit(const ProbeHit& h) {
    aimed = h.point;
    damage += h.damage;
  }
};
SANDBOX_DEFINE_COMPONENT(Probe)
void Probe::Describe(engine::ClassBuilder<Probe>& c) {
  c.Member("Level", &Probe::Level);
  c.Member("Label", &Probe::Label);
  c.Member("Target", &Probe::Target);
  // The flag does not hide a member from scripts: expect, set and dump still reach these three by
  // name.
  c.Member("frames", &Probe::frames, engine::kMemberNonSerialised);
  c.Member("aimed", &Probe::aimed, engine::kMemberNonSerialised);
  c.Member("damage", &Probe::damage, engine::kMemberNonSerialised);
  c.Handle(msg::Bump, &Probe::Bump);
  c.Handle(msg::Add, &Probe::Add);
  c.Handle(msg::Rename, &Probe::Rename);
  c.Handle(msg::Aim, &Probe::Aim);
  c.Handle(msg::Hit, &Probe::Hit);
}

// Gives each test its own scene and temporary data folder. The content root and data folder are
// set before a script runs, because spawn looks for prefabs under the first and pref saves into
// the second.
class ScenarioTest : public testing::Test {
 protected:
  ScenarioTest() {
    Probe::StaticClass();
    engine::Resources::SetContentRoot(std::string(SANDBOX_TEST_DATA_DIR) + "/scenario");
    engine::Files::SetDataFolder(data.path());
  }
  // The content root is shared by the whole process, so it is put back for the tests that run
  // afterwards.
  ~ScenarioTest() override { engine::Resources::SetContentRoot(SANDBOX_CONTENT_DIR); }

  // Runs a script and returns its exit code. Both streams are emptied first, so out and err hold
  // the text of the latest run only. The name "test.txt" is what error messages put before the
  // line number.
  int Run(const std::string& script) {
    out.str("");
    err.str("");
    Scenario s(scene, out, err);
    return s.Run(script, "test.txt");
  }
  // Reads the latest run's output as JSON. Call it before the next Run, which empties the stream.
  Value Dumped() {
    Value v;
    std::string error;
    EXPECT_TRUE(Value::ParseJson(out.str(), v, error)) << error << "\n" << out.str();
    return v;
  }

  // Declared before the scene and so destroyed after it: the folder outlasts the objects.
  testing_support::TempFolder data;
  engine::Scene scene;
  std::ostringstream out, err;
};

}  // namespace

// Each case puts one bad line into an otherwise good script and expects the script to stop there,
// with a message that holds the line number and the given piece of text.
TEST_F(ScenarioTest, MalformedLinesStopTheScriptNamingLineAndProblem) {
  struct Case {
    const char* line;
    const char* problem;
  } cases[] = {
      {"jump p", "unknown command 'jump'"},
      {"spawn", "expected a resource path"},
      {"spawn Prefabs/Nope", "Prefabs/Nope"},
      {"spawn ../Prefabs/Probe", "cannot spawn"},
      {"spawn Prefabs/Probe at 1", "expected y"},
      {"spawn Prefabs/Probe at one 2", "got 'one'"},
      {"spawn Prefabs/Probe sideways", "unexpected 'sideways'"},
      {"send nobody Bump", "no object 'nobody'"},
      {"send p", "expected a message name"},
      {"send p Bmup", "unknown message 'Bmup'"},  // misspelled: no key declares it
      {"send p bump", "unknown message 'bump'"},  // names are case-sensitive
      {"send p Add {oops", "bad JSON value"},
      {"send p Add {\"a\": 1}", "no argument parser for message Add"},
      {"set p Probe.Nope 3", "no such member"},
      {"set p Probe.Level \"high\"", "expected number"},
      {"set p Level 3", "expected Component.Member"},
      {"set p Missing.Level 3", "has no component Missing"},
      {"set p Probe.Level", "a JSON value is missing"},
      {"set p Probe.Target \"nobody\"", "no object 'nobody'"},
      {"step frames -1", "whole number"},
      {"step frames 2.5", "whole number"},
      {"step minutes 3", "expected 'frames' or 'seconds'"},
      {"step seconds", "expected a count"},
      {"step frames 3 4", "unexpected '4'"},
      {"pref int volume 0.5", "whole number"},
      {"pref bool volume 1", "expected int, float or string"},
      {"pref float volume", "expected a number"},
      {"expect p Probe.Level <> 3", "unknown comparison '<>'"},
      {"expect p Probe.Label < 3", "needs numbers"},
      {"expect p Transform.speed == 3", "Transform has no 'speed'"},
      {"dump >", "a file name is missing"},
      {"dump > /tmp/escaped.json", "inside the working folder"},
      {"dump > ../../escaped.json", "inside the working folder"},
      {"dump >sub/../../escaped.json", "inside the working folder"},
      {"dump nobody", "no object 'nobody'"},
      {"seed -3", "whole number"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A scene per case keeps the probes spawned for earlier cases out of name lookups.
    engine::Scene fresh;
    std::ostringstream o, e;
    Scenario s(fresh, o, e);
    std::string script =
        "# a comment\n\nspawn Prefabs/Probe as p\n" + std::string(c.line) + "\npref string after ran\n";
    EXPECT_EQ(s.Run(script, "test.txt"), Scenario::kScriptError);
    EXPECT_NE(e.str().find("test.txt:4: "), std::string::npos) << e.str();
    EXPECT_NE(e.str().find(c.problem), std::string::npos) << e.str();
    EXPECT_FALSE(engine::Preferences::Main().HasKey("after")) << "nothing after the bad line runs";
  }
}

// The first probe is renamed early on, so from then on the path "Probe" means the second one,
// while "p" still means the first. That is why the scale set on "Probe" and the reference to
// "Probe/Tip" both concern the second probe.
TEST_F(ScenarioTest, SpawnsSendsSetsStepsAndDumps) {
  // The prefab starts Level at 1, so Bump, 2.5 and 3 make 7.5. Half a second is 30 frames of 1/60
  // s, which with the 3 before gives 33. The tip sits at local (0, 1): turned by 90 degrees it
  // becomes (-1, 0), and from (2, 3) that is (1, 3). The second probe's tip is doubled by its
  // scale to (0, 2), and from (-1, 0) that is (-1, 2).
  int code = Run(R"(spawn Prefabs/Probe at 2 3 rot 90 as p
spawn Prefabs/Probe at -1 0
set p GameObject.name "First"
set p Probe.Label "changed"
set p Probe.Target "Probe/Tip"
set Probe Transform.localScale [2, 2, 1]
send p Bump
send p Add 2.5
send p Add 3
send p Rename "text arg"
send p Aim [4, 5]
step frames 3
step seconds 0.5
pref int lives 3
pref float gravity -9.5
pref string greeting  hello there
seed 5
expect p Probe.Level == 7.5
expect p Probe.frames == 33
expect p/Tip Transform.position ~= [1, 3, 0]
expect Probe/Tip Transform.position ~= [-1, 2, 0]
expect p GameObject.childCount >= 1
dump p
)");
  ASSERT_EQ(code, Scenario::kOk) << err.str();
  auto& prefs = engine::Preferences::Main();
  EXPECT_EQ(prefs.GetInt("lives"), 3);
  EXPECT_EQ(prefs.GetFloat("gravity"), -9.5f);
  EXPECT_EQ(prefs.GetString("greeting"), "hello there");
  // The script seeded the scene's own stream with 5 and nothing has drawn from it since, so its
  // next value is the first one of a new generator with that seed.
  EXPECT_EQ(scene.random().Value(), engine::Random(5).Value());

  Value v = Dumped();
  ASSERT_TRUE(v.IsArray());
  // A dump is an array even for a single object.
  ASSERT_EQ(v.Size(), 1u);
  const Value& p = v.AsArray()[0];
  EXPECT_EQ(p.Find("name")->AsString(), "First");
  // The path uses the object's present name, neither the prefab's nor the script's "p".
  EXPECT_EQ(p.Find("path")->AsString(), "First");
  EXPECT_TRUE(p.Find("active")->AsBool());
  EXPECT_EQ(p.Find("transform")->Find("position")->ToJson(), "[2.0,3.0,0.0]");
  EXPECT_EQ(p.Find("transform")->Find("rotation")->AsDouble(), 90.0);
  const Value& comp = p.Find("components")->AsArray()[0];
  EXPECT_EQ(comp.Find("type")->AsString(), "Probe");
  const Value& m = *comp.Find("members");
  EXPECT_EQ(m.Find("Level")->AsDouble(), 7.5);
  EXPECT_EQ(m.Find("Label")->AsString(), "text arg");
  EXPECT_EQ(m.Find("Target")->AsString(), "Probe/Tip")
      << "references dump as paths (here the other probe's tip)";
  EXPECT_EQ(m.Find("frames")->AsInt(), 33) << "non-serialised state is dumped too";
  EXPECT_EQ(m.Find("aimed")->ToJson(), "[4.0,5.0]");
  const Value& tip = p.Find("children")->AsArray()[0];
  EXPECT_EQ(tip.Find("path")->AsString(), "First/Tip");
  EXPECT_EQ(tip.Find("transform")->Find("localPosition")->ToJson(), "[0.0,1.0,0.0]");

  // A new script knows no "as" names, only scene paths; a dump can go to a file below the
  // working folder.
  testing_support::WorkingFolder here(data.path());
  std::filesystem::create_directory(data / "dumps");
  ASSERT_EQ(Run("dump Probe First/Tip > dumps/dump.json"), Scenario::kOk) << err.str();
  // A dump sent to a file leaves the normal output empty.
  EXPECT_EQ(out.str(), "");
  std::string text;
  ASSERT_TRUE(engine::Files::ReadText(data / "dumps/dump.json", text));
  Value d;
  std::string error;
  ASSERT_TRUE(Value::ParseJson(text, d, error)) << error;
  ASSERT_EQ(d.Size(), 2u);
  // The scale was set by the first script; the scene carried it over to this run. Entries come in
  // the order the objects were named.
  EXPECT_EQ(d.AsArray()[0].Find("transform")->Find("scale")->ToJson(), "[2.0,2.0,1.0]");
  EXPECT_EQ(d.AsArray()[1].Find("path")->AsString(), "First/Tip");
}

TEST_F(ScenarioTest, APreferenceThatCannotBeSavedStopsTheScript) {
  // The temporary stream is closed at the end of this statement, leaving a plain file. No folder
  // can be made at that path, so saving has to fail.
  std::ofstream(data / "blocker") << "a file where the data folder should be";
  engine::Files::SetDataFolder(data / "blocker");
  EXPECT_EQ(Run("pref int runs 1\npref string after ran\n"), Scenario::kScriptError);
  EXPECT_NE(err.str().find("test.txt:1: the preference 'runs' could not be saved: "), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("blocker"), std::string::npos) << err.str();
  EXPECT_FALSE(engine::Preferences::Main().HasKey("after"));
}

TEST_F(ScenarioTest, AFailedExpectShowsTheDifferenceAndTheScriptGoesOn) {
  int code = Run(R"(spawn Prefabs/Probe as p
expect p Probe.Level == 3
expect p Probe.Label == "probe"
expect p Transform.position ~= [0.5, 0, 0]
expect p Transform.position ~= [0.5, 0, 0] within 0.6
expect p Probe.Level != 1
pref string after ran
)");
  EXPECT_EQ(code, Scenario::kExpectFailed);
  std::string e = err.str();
  // The difference is the actual value minus the expected one: 1 - 3 = -2.
  EXPECT_NE(e.find("test.txt:2: expected Probe.Level == 3, got 1.0 (difference -2)"), std::string::npos) << e;
  // A check that passes writes nothing.
  EXPECT_EQ(e.find("test.txt:3:"), std::string::npos) << e;
  EXPECT_NE(e.find("test.txt:4: expected Transform.position ~= [0.5,0,0], got [0.0,0.0,0.0]"),
            std::string::npos)
      << e;
  EXPECT_EQ(e.find("test.txt:5:"), std::string::npos) << e;
  EXPECT_NE(e.find("test.txt:6:"), std::string::npos) << e;
  EXPECT_NE(e.find("3 checks failed"), std::string::npos) << e;
  // The last line still ran, although three checks before it had failed.
  EXPECT_EQ(engine::Preferences::Main().GetString("after"), "ran");
}

TEST_F(ScenarioTest, GameCodeAddsCommandsAndArgumentParsers) {
  // Parsers and commands are added to the class, not to one Scenario, so each later Run finds
  // them. A parser fills the payload and returns true, or sets the error and returns false, which
  // stops the script.
  Scenario::AddArgumentParser(msg::Hit, [](const Value& v, ProbeHit& h, std::string& error) {
    const Value* point = v.Find("point");
    const Value* damage = v.Find("damage");
    if (!point || !damage || !damage->IsNumber()) {
      error = "expected {\"point\": [x, y], \"damage\": n}";
      return false;
    }
    // Read sets the error itself when the point is malformed.
    if (!engine::MemberTraits<engine::Vec2>::Read(*point, h.point, error)) return false;
    h.damage = static_cast<float>(damage->AsDouble());
    return true;
  });
  // A command takes its own words from the line, one at a time. Returning false with an error set
  // makes it a script error at that line.
  Scenario::AddCommand("double", [](Scenario& s, engine::ScenarioLine& line, std::string& error) {
    std::string name;
    if (!line.Word(name, "an object name", error)) return false;
    engine::GameObject* go = s.FindObject(name);
    // A missing object and an object without a Probe both end in the same message.
    auto* p = go ? go->GetComponent<Probe>() : nullptr;
    if (!p) {
      error = "no probe '" + name + "'";
      return false;
    }
    p->Level *= 2;
    return true;
  });
  // Damage adds up, 4 + 1 = 5, while aimed keeps only the last point. Level goes from the prefab's
  // 1 to 2 by the new command.
  ASSERT_EQ(Run(R"(spawn Prefabs/Probe as p
send p Hit {"point": [1, 2], "damage": 4}
send p Hit {"point": [3, 4], "damage": 1}
double p
expect p Probe.damage == 5
expect p Probe.aimed == [3, 4]
expect p Probe.Level == 2
)"),
            Scenario::kOk)
      << err.str();
  // Without a point the parser returns false, and its text appears after "argument of Hit:".
  EXPECT_EQ(Run("spawn Prefabs/Probe as q\nsend q Hit {\"damage\": 1}\n"), Scenario::kScriptError);
  EXPECT_NE(err.str().find("test.txt:2: argument of Hit: expected"), std::string::npos) << err.str();
  EXPECT_EQ(Run("spawn Prefabs/Probe as q\ndouble nobody\n"), Scenario::kScriptError);
  EXPECT_NE(err.str().find("test.txt:2: no probe 'nobody'"), std::string::npos) << err.str();
}

TEST_F(ScenarioTest, FieldsReachTheNthComponentAndOneAxisOfAVector) {
  // The number after # counts from 0, and a bare Probe means the first one: setting Probe#1.Level
  // to 9 leaves Probe.Level at 1. Setting one axis keeps the others, so (1, 2) with y set to 4
  // becomes (1, 4). On text, has looks for a part of it.
  ASSERT_EQ(Run(R"(spawn Prefabs/TwoProbes at 1 2 as p
expect p Probe#1.Level == 5
expect p Probe#0.Label == "first"
set p Probe#1.Level 9
expect p Probe.Level == 1
expect p Probe#1.Level == 9
set p Transform.position.y 4
expect p Transform.position == [1, 4, 0]
expect p Transform.position.x == 1
set p Probe#1.aimed.x 2
expect p Probe#1.aimed == [2, 0]
expect p Probe.aimed == [0, 0]
expect p Probe#1.Label has "eco"
)"),
            Scenario::kOk)
      << err.str();
  // Rotation is a single number, so it has no axis to pick, and an axis can be set only to a
  // number.
  struct Case {
    const char* line;
    const char* problem;
  } cases[] = {
      {"expect p Probe#2.Level == 1", "has no component Probe#2"},
      {"expect p Probe#x.Level == 1", "has no component Probe#x"},
      {"expect p Transform.rotation.x == 1", "Transform.rotation has no component 'x'"},
      {"set p Transform.position.y \"up\"", "expected a number"},
      {"expect p Transform.position.q == 1", "Transform has no 'position.q'"},
  };
  for (const Case& c : cases) {
    // Earlier probes stay in the shared scene, but "p" names the one this script has just spawned.
    EXPECT_EQ(Run(std::string("spawn Prefabs/TwoProbes as p\n") + c.line + "\n"), Scenario::kScriptError) << c.line;
    EXPECT_NE(err.str().find(c.problem), std::string::npos) << c.line << "\n" << err.str();
  }
}

TEST_F(ScenarioTest, ExpectsThatAnObjectExistsOrIsGone) {
  // Exists accepts a name that leads to nothing, where a member check would stop the script. The
  // frame after destroy lets the removal happen, and then both the "as" name and the scene path
  // must read as gone.
  ASSERT_EQ(Run(R"(spawn Prefabs/Probe as p
expect p exists true
expect Probe/Tip exists true
expect nobody exists false
destroy p
step frames 1
expect p exists false
expect Probe exists false
)"),
            Scenario::kOk)
      << err.str();
  // Both checks fail but the script reaches its end, so the code is a failed expect and both lines
  // are reported.
  EXPECT_EQ(Run("spawn Prefabs/Probe as p\nexpect p exists false\nexpect nobody exists true\n"),
            Scenario::kExpectFailed);
  EXPECT_NE(err.str().find("test.txt:2: expected p to be gone"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("test.txt:3: expected nobody to exist"), std::string::npos) << err.str();
  // A word other than true or false is a mistake in the script, not a failed check.
  EXPECT_EQ(Run("expect nobody exists maybe\n"), Scenario::kScriptError);
  EXPECT_EQ(Run("expect nobody Probe.Level == 1\n"), Scenario::kScriptError);
  EXPECT_NE(err.str().find("no object 'nobody'"), std::string::npos) << err.str();
}

TEST_F(ScenarioTest, GameCodeAddsSubjectsToExpect) {
  // A subject reads its own words, puts the value to compare into out, and into what the wording
  // that a failure message shows.
  Scenario::AddSubject("lights", [](Scenario&, engine::ScenarioLine& line, Value& out, std::string& what,
                                    std::string& error) {
    std::string which;
    if (!line.Word(which, "a light", error)) return false;
    what = "lights " + which;
    return Value::ParseJson(which == "on" ? R"(["red lamp", 2])" : R"(["red lamp", 0])", out, error);
  });
  // On a list, has looks at the elements: "red" matches inside "red lamp", and 2 matches the
  // number. The != compares the whole list.
  EXPECT_EQ(Run("expect lights on has \"red\"\nexpect lights on has 2\nexpect lights off != [\"red lamp\", 2]\n"),
            Scenario::kOk)
      << err.str();
  // The list for "off" holds 0 in place of 2, so the check fails and the message quotes the list.
  EXPECT_EQ(Run("expect lights off has 2\n"), Scenario::kExpectFailed);
  EXPECT_NE(err.str().find("test.txt:1: expected lights off has 2, got [\"red lamp\",0]"), std::string::npos)
      << err.str();
  // The subject finds no word to read and returns false, which is a script error.
  EXPECT_EQ(Run("expect lights\n"), Scenario::kScriptError);
}
