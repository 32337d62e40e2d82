#include <cstdlib>
#include <map>

#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "tools/DragTool.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/ToolGates.h"

namespace game {

namespace {
// The scripted finger; a script drives one finger, as a player's first touch.
constexpr int64_t kScriptFinger = 0;

bool WorldPoint(engine::ScenarioLine& line, engine::Vec2& screen, std::string& error) {
  double x = 0, y = 0;
  if (!line.Number(x, "x", error) || !line.Number(y, "y", error)) return false;
  screen = WorldToScreen({static_cast<float>(x), static_cast<float>(y)});
  return true;
}

engine::Input& ScriptInput(engine::Scenario& s) {
  auto& in = s.scene().System<engine::Input>();
  in.UseScript();
  return in;
}

engine::Vec2& lastScreen() {
  static engine::Vec2 p;
  return p;
}
}  // namespace

void RegisterToolScenarioCommands() {
  using engine::Scenario;
  using engine::ScenarioLine;

  // tool <class name | index>
  Scenario::AddCommand("tool", [](Scenario&, ScenarioLine& line, std::string& error) {
    std::string which;
    if (!line.Word(which, "tool name or index", error)) return false;
    ToolControllerBehaviour* c = ToolControllerBehaviour::Main();
    if (!c) {
      error = "there is no tool controller";
      return false;
    }
    char* end = nullptr;
    long index = std::strtol(which.c_str(), &end, 10);
    if (end == which.c_str() || *end != '\0') {
      index = -1;
      for (size_t i = 0; i < c->tools.size(); ++i)
        if (c->tools[i] == which) index = static_cast<long>(i);
    }
    if (index < 0 || index >= static_cast<long>(c->tools.size())) {
      error = "no such tool: " + which;
      return false;
    }
    c->SetTool(static_cast<int>(index));
    if (c->CurrentToolIndex() != index) {
      error = "the tool " + which + " cannot be made";
      return false;
    }
    return true;
  });

  // press <x> <y> / move <x> <y> / lift [<x> <y>]: the first touch at world points.
  Scenario::AddCommand("press", [](Scenario& s, ScenarioLine& line, std::string& error) {
    if (!WorldPoint(line, lastScreen(), error)) return false;
    ScriptInput(s).FingerDown(kScriptFinger, lastScreen());
    return true;
  });
  Scenario::AddCommand("move", [](Scenario& s, ScenarioLine& line, std::string& error) {
    if (!WorldPoint(line, lastScreen(), error)) return false;
    ScriptInput(s).FingerMove(kScriptFinger, lastScreen());
    return true;
  });
  Scenario::AddCommand("lift", [](Scenario& s, ScenarioLine& line, std::string& error) {
    if (!line.AtEnd() && !WorldPoint(line, lastScreen(), error)) return false;
    ScriptInput(s).FingerUp(kScriptFinger, lastScreen());
    return true;
  });

  // use press|release, rotate left|right|stop: the drag buttons.
  Scenario::AddCommand("use", [](Scenario&, ScenarioLine& line, std::string& error) {
    if (line.Accept("press"))
      ButtonsController::ShootGun();
    else if (line.Accept("release"))
      ButtonsController::ShootGunCallback();
    else {
      error = "expected press or release";
      return false;
    }
    return true;
  });
  Scenario::AddCommand("rotate", [](Scenario&, ScenarioLine& line, std::string& error) {
    if (line.Accept("left"))
      ButtonsController::RotateLeft();
    else if (line.Accept("right"))
      ButtonsController::RotateRight();
    else if (line.Accept("stop"))
      ButtonsController::DisableRotations();
    else {
      error = "expected left, right or stop";
      return false;
    }
    return true;
  });
}

}  // namespace game
