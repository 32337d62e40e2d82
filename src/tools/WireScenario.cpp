// Scenario commands for wires:
//   wire <tool> <start> <end>      a wire as a drag from start to end makes it; each end is an
//                                   object (its centre, or "<object> <dx> <dy>" for a point in its
//                                   own space) or "world <x> <y>"; the tool is a class name
//                                   (UseWireTool) or energy|rigid|use|strut|steel|cable
//   unwire <object> [<other>]      deletes the wires that start on the object (only those that
//                                   end on the other when it is named), as the context menu does
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "tools/ToolClasses.h"
#include "tools/ToolControllerBehaviour.h"
#include "tools/WireTool.h"
#include "wires/WireBehaviour.h"

namespace game {

namespace {
using engine::Scenario;
using engine::ScenarioLine;
using engine::Vec2;

constexpr std::array<std::pair<const char*, const char*>, 6> kShortNames{{{"energy", "EnergyWireTool"},
                                                                          {"rigid", "RigidWireTool"},
                                                                          {"use", "UseWireTool"},
                                                                          {"strut", "WoodStrutTool"},
                                                                          {"steel", "SteelBindingTool"},
                                                                          {"cable", "FixedCableTool"}}};

// The controller's tool of that class, made if it is not there yet (it is not chosen).
WireTool* FindTool(engine::Scene& scene, const std::string& which, std::string& error) {
  std::string name = which;
  for (auto& [s, full] : kShortNames)
    if (which == s) name = full;
  const engine::ComponentClass* cls = engine::ComponentRegistry::Find(name);
  if (!cls || !cls->CanCreate() || !cls->IsA(WireTool::StaticClass())) {
    error = "no wire tool " + which + " (energy, rigid, use, strut, steel, cable or a class name)";
    return nullptr;
  }
  ToolControllerBehaviour* c = ToolControllerBehaviour::Main(scene);
  if (!c) {
    error = "there is no tool controller";
    return nullptr;
  }
  for (auto& comp : c->gameObject().components())
    if (!comp->IsBeingDestroyed() && &comp->GetClass() == cls) return static_cast<WireTool*>(comp.get());
  return static_cast<WireTool*>(c->gameObject().AddComponent(*cls));
}

struct End {
  PhysicalBehaviour* object = nullptr;
  Vec2 point{};
};

bool ReadEnd(Scenario& s, ScenarioLine& line, End& out, std::string& error) {
  std::string name;
  if (!line.Word(name, "an object name or world", error)) return false;
  if (name == "world") return line.Point(out.point, error);
  engine::GameObject* go = s.FindObject(name);
  if (!go) {
    error = "no object " + name;
    return false;
  }
  out.object = go->GetComponent<PhysicalBehaviour>();
  if (!out.object) {
    error = name + " is not a physical object";
    return false;
  }
  Vec2 local{};
  // An offset in the object's own space may follow: two numbers.
  ScenarioLine peek = line;
  std::string first = peek.Word();
  char* endp = nullptr;
  std::strtod(first.c_str(), &endp);
  if (!first.empty() && endp && *endp == '\0') {
    double x, y;
    if (!line.Number(x, "dx", error) || !line.Number(y, "dy", error)) return false;
    local = {static_cast<float>(x), static_cast<float>(y)};
  }
  out.point = out.object->transform().TransformPoint(local);
  return true;
}
}  // namespace

void RegisterWireScenarioCommands() {
  Scenario::AddCommand("wire", [](Scenario& s, ScenarioLine& line, std::string& error) {
    std::string which;
    if (!line.Word(which, "a wire tool", error)) return false;
    WireTool* tool = FindTool(s.scene(), which, error);
    if (!tool) return false;
    End a, b;
    if (!ReadEnd(s, line, a, error) || !ReadEnd(s, line, b, error)) return false;
    if (!line.AtEnd()) {
      error = "unexpected words after the wire's ends: " + line.Rest();
      return false;
    }
    engine::Rigidbody2D* endBody =
        b.object ? b.object->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    if (b.object && !endBody) {
      error = b.object->gameObject().name + " has no body to hold a wire";
      return false;
    }
    if (!tool->MakeWire(a.object, a.point, endBody, b.point)) {
      error = "no wire is made between those ends with " + which;
      return false;
    }
    return true;
  });

  Scenario::AddCommand("unwire", [](Scenario& s, ScenarioLine& line, std::string& error) {
    std::string name;
    if (!line.Word(name, "an object name", error)) return false;
    engine::GameObject* go = s.FindObject(name);
    if (!go) {
      error = "no object " + name;
      return false;
    }
    engine::GameObject* other = nullptr;
    if (!line.AtEnd()) {
      std::string otherName = line.Word();
      other = s.FindObject(otherName);
      if (!other) {
        error = "no object " + otherName;
        return false;
      }
    }
    std::vector<WireBehaviour*> wires;
    go->GetComponents(wires);
    int removed = 0;
    for (WireBehaviour* w : wires)
      if (!other || w->FarObject() == other) {
        w->Remove();
        ++removed;
      }
    if (removed == 0) {
      error = "no wire starts on " + name + (other ? " and ends on " + other->name : "");
      return false;
    }
    return true;
  });

  // "expect wires <object> <op> <json>": how many wires start on the object (not counting one
  // being removed), so a check can see a wire go and come back.
  Scenario::AddSubject("wires", [](Scenario& s, ScenarioLine& line, engine::Value& out, std::string& what,
                                   std::string& error) {
    std::string name;
    if (!line.Word(name, "an object name", error)) return false;
    engine::GameObject* go = s.FindObject(name);
    if (!go) return error = "no object " + name, false;
    std::vector<WireBehaviour*> wires;
    go->GetComponents(wires);
    what = "wires " + name;
    out = engine::Value(static_cast<int64_t>(wires.size()));
    return true;
  });
}

}  // namespace game
