// Scenario commands for the world's time and pause state.
#include <sstream>

#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "world/Global.h"

namespace game {

namespace {
// On failure this fills error and returns null, so a command only has to return false.
Global* Find(engine::Scenario& s, std::string& error) {
  Global* g = s.scene().FindObjectOfType<Global>(true);
  if (!g) error = "the scene has no Global";
  return g;
}
}  // namespace

// The pause pair shares one lambda body; it captures the loop's flag by value because it runs
// after the loop has ended.
void RegisterWorldScenarioCommands() {
  using engine::Scenario;
  using engine::ScenarioLine;
  // pause / unpause: the user's pause, eased like the button's.
  for (bool on : {true, false})
    Scenario::AddCommand(on ? "pause" : "unpause", [on](Scenario& s, ScenarioLine&, std::string& error) {
      Global* g = Find(s, error);
      if (!g) return false;
      // TogglePaused is a flip, so the state is compared first: "pause" while already paused must
      // not resume the game.
      if (g->Paused() != on) g->TogglePaused();
      return true;
    });
  // slowmotion on|off
  Scenario::AddCommand("slowmotion", [](Scenario& s, ScenarioLine& line, std::string& error) {
    Global* g = Find(s, error);
    if (!g) return false;
    bool on;
    if (line.Accept("on"))
      on = true;
    else if (line.Accept("off"))
      on = false;
    else {
      // Leaves before the unassigned flag could be read, with the game's state untouched.
      error = "expected on or off";
      return false;
    }
    if (g->SlowMotion != on) g->ToggleSlowmotion();
    return true;
  });
  // timescale: prints the current time scale.
  Scenario::AddCommand("timescale", [](Scenario& s, ScenarioLine&, std::string&) {
    // Reads the scene's own time, so this command works without a Global.
    s.out() << "timescale " << s.scene().time().timeScale << "\n";
    return true;
  });
  // pausemenu open|close
  Scenario::AddCommand("pausemenu", [](Scenario& s, ScenarioLine& line, std::string& error) {
    Global* g = Find(s, error);
    if (!g) return false;
    // Unlike the toggles above, open and close are called without comparing the current state.
    if (line.Accept("open"))
      g->OpenPauseMenu();
    else if (line.Accept("close"))
      g->ClosePauseMenu();
    else {
      error = "expected open or close";
      return false;
    }
    return true;
  });
}

}  // namespace game
