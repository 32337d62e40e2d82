// Scenario commands for the tools:
//   tool <class name | index>        chooses a tool
//   use press|release                the drag tool's use button
//   rotate left|right|stop           its turn buttons
//   select <object>... | none | box x0 y0 x1 y1    sets the selection (box: world corners)
//   selected <object>... | none                  checks what is selected, in any order
//   contextmenu open [x y] | close | <identity>  the context menu, at screen pixels or over the
//                                                selection; an identity runs a built-in action
//                                                or presses an object's button, as a click does
// The finger itself is scripted with the catalog's "pointer down|move|up world|screen x y".
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "tools/ContextMenuBehaviour.h"
#include "tools/DragTool.h"
#include "tools/SelectionController.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/ToolGates.h"

namespace game {

namespace {

// The physical objects named on the rest of the line.
bool NamedObjects(engine::Scenario& s, engine::ScenarioLine& line, std::vector<PhysicalBehaviour*>& out,
                  std::string& error) {
  while (!line.AtEnd()) {
    std::string name = line.Word();
    engine::GameObject* go = s.FindObject(name);
    if (!go) {
      error = "no object " + name;
      return false;
    }
    auto* p = go->GetComponent<PhysicalBehaviour>();
    if (!p) {
      error = name + " is not a physical object";
      return false;
    }
    out.push_back(p);
  }
  return true;
}

std::string Names(const std::vector<PhysicalBehaviour*>& list) {
  std::string text;
  for (PhysicalBehaviour* p : list) text += (text.empty() ? "" : " ") + p->gameObject().name;
  return text.empty() ? "none" : text;
}

// Over the first selected object, else the middle of the screen.
engine::Vec2 MenuSpot(engine::Scene& scene) {
  if (SelectionController* sel = SelectionController::Main(scene))
    if (auto alive = sel->Alive(); !alive.empty())
      return WorldToScreen(scene, alive.front()->transform().position().xy());
  return {640, 360};
}

}  // namespace

void RegisterToolScenarioCommands() {
  using engine::Scenario;
  using engine::ScenarioLine;

  // tool <class name | index>
  Scenario::AddCommand("tool", [](Scenario& s, ScenarioLine& line, std::string& error) {
    std::string which;
    if (!line.Word(which, "tool name or index", error)) return false;
    ToolControllerBehaviour* c = ToolControllerBehaviour::Main(s.scene());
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
  Scenario::AddCommand("use", [](Scenario& s, ScenarioLine& line, std::string& error) {
    if (line.Accept("press"))
      ButtonsController::ShootGun(s.scene());
    else if (line.Accept("release"))
      ButtonsController::ShootGunCallback(s.scene());
    else {
      error = "expected press or release";
      return false;
    }
    return true;
  });
  Scenario::AddCommand("rotate", [](Scenario& s, ScenarioLine& line, std::string& error) {
    if (line.Accept("left"))
      ButtonsController::RotateLeft(s.scene());
    else if (line.Accept("right"))
      ButtonsController::RotateRight(s.scene());
    else if (line.Accept("stop"))
      ButtonsController::DisableRotations(s.scene());
    else {
      error = "expected left, right or stop";
      return false;
    }
    return true;
  });

  Scenario::AddCommand("select", [](Scenario& s, ScenarioLine& line, std::string& error) {
    ToolControllerBehaviour* c = ToolControllerBehaviour::Main(s.scene());
    if (!c) {
      error = "there is no tool controller";
      return false;
    }
    if (line.Accept("none")) {
      c->selection().ClearSelection();
      return true;
    }
    if (line.Accept("box")) {
      double v[4];
      for (double& d : v)
        if (!line.Number(d, "corner", error)) return false;
      c->BoxSelect({static_cast<float>(v[0]), static_cast<float>(v[1])},
                   {static_cast<float>(v[2]), static_cast<float>(v[3])});
      return true;
    }
    std::vector<PhysicalBehaviour*> list;
    if (!NamedObjects(s, line, list, error)) return false;
    if (list.empty()) {
      error = "expected objects, none or box";
      return false;
    }
    c->selection().Select(list, false);
    return true;
  });

  Scenario::AddCommand("selected", [](Scenario& s, ScenarioLine& line, std::string& error) {
    SelectionController* sel = SelectionController::Main(s.scene());
    if (!sel) {
      error = "there is no selection";
      return false;
    }
    std::vector<PhysicalBehaviour*> want;
    if (!line.Accept("none") && !NamedObjects(s, line, want, error)) return false;
    std::vector<PhysicalBehaviour*> have = sel->Alive();
    auto sorted = [](std::vector<PhysicalBehaviour*> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    if (sorted(have) != sorted(want))
      s.ReportFailure(line.number(), "selected: expected " + Names(want) + ", got " + Names(have));
    return true;
  });

  // "expect contextmenu offers <identity> true|false": a built-in action that applies to the
  // selection, or a button the selected objects offer. Opens the menu over the selection to ask
  // when it is closed, and closes it again.
  Scenario::AddSubject("contextmenu", [](Scenario& s, ScenarioLine& line, engine::Value& out, std::string& what,
                                         std::string& error) {
    ContextMenuBehaviour* menu = ContextMenuBehaviour::Main(s.scene());
    if (!menu) return error = "there is no context menu", false;
    std::string identity;
    if (!line.Accept("offers")) return error = "expected 'offers <action>'", false;
    if (!line.Word(identity, "an action", error)) return false;
    what = "contextmenu offers " + identity;
    bool wasOpen = menu->isOpen();
    if (!wasOpen) menu->Show(MenuSpot(s.scene()));
    const auto& fixed = ContextMenuBehaviour::ActionIdentities();
    bool offered = std::find(fixed.begin(), fixed.end(), identity) != fixed.end() && menu->HasObject();
    for (const ContextMenuButton& b : menu->offered) offered |= b.Identity == identity;
    if (!wasOpen) menu->Hide();
    out = engine::Value(offered);
    return true;
  });

  Scenario::AddCommand("contextmenu", [](Scenario& s, ScenarioLine& line, std::string& error) {
    ContextMenuBehaviour* menu = ContextMenuBehaviour::Main(s.scene());
    if (!menu) {
      error = "there is no context menu";
      return false;
    }
    std::string what;
    if (!line.Word(what, "open, close or an action", error)) return false;
    if (what == "close") {
      menu->Hide();
      return true;
    }
    if (what == "open") {
      engine::Vec2 at = MenuSpot(s.scene());
      if (!line.AtEnd() && !line.Point(at, error)) return false;
      menu->Show(at);
      return true;
    }
    if (!menu->isOpen()) menu->Show(MenuSpot(s.scene()));
    if (menu->RunAction(what) || menu->PressButton(what)) return true;
    error = "the context menu offers no " + what;
    return false;
  });
}

}  // namespace game
