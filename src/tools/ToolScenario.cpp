// Scenario commands for the tools:
//   tool <class name | index>        chooses a tool
//   use press|release                the drag tool's use button
//   rotate left|right|stop           its turn buttons
// The finger itself is scripted with the catalog's "pointer down|move|up world|screen x y".
#include <cstdlib>

#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "tools/DragTool.h"
#include "tools/ToolControllerBehaviour.h"

namespace game {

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
