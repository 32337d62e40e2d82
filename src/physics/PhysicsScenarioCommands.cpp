// Scenario commands that drive heat, fire and charge, so their rules can be seen headless:
//   ignite <object> [force]    extinguish <object>
//   heat <object> <degrees>    charge <object> <amount>    shock <object> [frames]
#include <cmath>
#include <string>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "world/Messages.h"

namespace game {

namespace {
using engine::Scenario;
using engine::ScenarioLine;

// Takes the next word of the line as an object name and looks up its PhysicalBehaviour. Null means
// the command must return false; a missing object and one without that component get different
// messages.
PhysicalBehaviour* Target(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string name;
  if (!line.Word(name, "an object name", error)) return nullptr;
  engine::GameObject* go = s.FindObject(name);
  if (!go) {
    error = "no object '" + name + "'";
    return nullptr;
  }
  auto* p = go->GetComponent<PhysicalBehaviour>();
  if (!p) error = "'" + name + "' is not a physical object";
  return p;
}

// The line yields a double, narrowed here to the float that the physics fields use. On failure out
// keeps its value.
bool Amount(ScenarioLine& line, const char* what, float& out, std::string& error) {
  double d;
  if (!line.Number(d, what, error)) return false;
  out = static_cast<float>(d);
  return true;
}
}  // namespace

void RegisterPhysicsScenarioCommands() {
  Scenario::AddCommand("ignite", [](Scenario& s, ScenarioLine& line, std::string& error) {
    PhysicalBehaviour* p = Target(s, line, error);
    if (!p) return false;
    // The command succeeds once Ignite has been called; it does not check that the object really
    // caught fire.
    p->Ignite(line.Accept("force"));
    return true;
  });
  Scenario::AddCommand("extinguish", [](Scenario& s, ScenarioLine& line, std::string& error) {
    PhysicalBehaviour* p = Target(s, line, error);
    if (!p) return false;
    p->Extinguish();
    return true;
  });
  Scenario::AddCommand("heat", [](Scenario& s, ScenarioLine& line, std::string& error) {
    PhysicalBehaviour* p = Target(s, line, error);
    float t = 0;
    // The number is read only once the target is found, so the message about a missing object is
    // not replaced by one about the number.
    if (!p || !Amount(line, "degrees", t, error)) return false;
    // Sets the temperature rather than adding to it: "heat Log 300" leaves Log at 300 whatever it
    // was before.
    p->Temperature = t;
    return true;
  });
  Scenario::AddCommand("charge", [](Scenario& s, ScenarioLine& line, std::string& error) {
    PhysicalBehaviour* p = Target(s, line, error);
    float c = 0;
    if (!p || !Amount(line, "a charge", c, error)) return false;
    p->SetCharge(c);
    return true;
  });
  // shock: what a lightning bolt does, for a number of frames (default 1).
  Scenario::AddCommand("shock", [](Scenario& s, ScenarioLine& line, std::string& error) {
    PhysicalBehaviour* p = Target(s, line, error);
    if (!p) return false;
    double frames = 1;
    if (!line.AtEnd() && !line.Number(frames, "a frame count", error)) return false;
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // range also guarantees that the cast to int below fits; 2.5 passes it and is stopped by the
    // floor test.
    if (!(frames >= 0 && frames <= 1e5) || frames != std::floor(frames)) {
      error = "a shock lasts a whole number of frames from 0 to 100000";
      return false;
    }
    // Running frames can destroy the object, so it is held by handle and tested before each shock.
    // If it goes, the loop ends early and the command still succeeds.
    engine::Handle<PhysicalBehaviour> h(p);
    for (int i = 0; i < static_cast<int>(frames) && h; ++i) {
      // The position is read again for each shock, so the zap follows an object that moves. Each
      // message is sent before its frame runs, and a count of 0 sends none.
      h->gameObject().SendMessage(msg::Shocked, Zap(h->transform().position()));
      s.scene().RunFrames(1);
    }
    return true;
  });
}

}  // namespace game
