// The contraption store's classes and its scenario commands:
//   save <name> <object>...                 captures the objects (around their middle) and saves them
//   load <name> [at <x> <y>] [mirrored] [as <name>...]   rebuilds a saved contraption, names what it made
//   delete-contraption <name>               removes a saved contraption's files
//   type <text>                             types into the text field that has the focus
#include <string>
#include <vector>

#include "contraptions/ClipboardControllerBehaviour.h"
#include "contraptions/ContraptionSavePoint.h"
#include "contraptions/ContraptionSerialiser.h"
#include "contraptions/ContraptionStore.h"
#include "contraptions/DeregisterBehaviour.h"
#include "contraptions/JointSerialisationHelper.h"
#include "contraptions/UndoControllerBehaviour.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSystem.h"

namespace game {

using engine::GameObject;
using engine::Scenario;
using engine::ScenarioLine;

namespace {

// Reads all object names before saving, so an unknown name ends the command with nothing written.
bool CmdSave(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string name;
  if (!line.Word(name, "a contraption name", error)) return false;
  std::vector<GameObject*> objects;
  engine::Vec2 sum{};
  while (!line.AtEnd()) {
    std::string word;
    if (!line.Word(word, "an object name", error)) return false;
    GameObject* go = s.FindObject(word);
    // The comma sets the error and then yields false as the return value; the other commands use
    // the same form.
    if (!go) return error = "no object '" + word + "'", false;
    objects.push_back(go);
    // Takes the root's position even when a part is named, so two parts of one object weigh twice
    // in the middle.
    sum = sum + go->root().transform().position().xy();
  }
  if (objects.empty()) return error = "save needs at least one object", false;
  // The average of the positions, with the empty list already ruled out as a divisor of zero.
  // Roots at x = 0 and x = 4 give an origin of x = 2.
  const engine::Vec2 origin = sum * (1.0f / static_cast<float>(objects.size()));
  std::string failure;
  const std::string saved = ContraptionStore::Save(s.scene(), objects, origin, name, &failure);
  if (saved.empty()) return error = "the contraption was not saved: " + failure, false;
  // Prints the name the store returned, which also serves as its sign of success, as an empty one
  // means failure.
  s.out() << "saved " << saved << "\n";
  return true;
}

bool CmdLoad(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string name;
  if (!line.Word(name, "a contraption name", error)) return false;
  engine::Vec2 at{};
  bool mirrored = false;
  std::vector<std::string> names;
  // "at" and "mirrored" may come in either order, and a repeated "at" replaces the earlier point.
  // "as" has to come last because it takes all remaining words: in "as a at 1 2" the names are a,
  // at, 1 and 2.
  while (!line.AtEnd()) {
    if (line.Accept("at")) {
      if (!line.Point(at, error)) return false;
    } else if (line.Accept("mirrored")) {
      mirrored = true;
    } else if (line.Accept("as")) {
      while (!line.AtEnd()) names.push_back(line.Word());
    } else {
      return error = "load takes [at <x> <y>] [mirrored] [as <name>...]", false;
    }
  }
  std::vector<GameObject*> created;
  if (!ContraptionStore::Load(s.scene(), name, at, mirrored, created, error)) return false;
  // Pairs names with objects in the order created and stops at the shorter list: with three names
  // and two objects the third name goes unused, and objects beyond the names stay unnamed by this
  // command.
  for (size_t i = 0; i < names.size() && i < created.size(); ++i) s.SetName(names[i], *created[i]);
  s.out() << "loaded " << name << ": " << created.size() << " objects\n";
  return true;
}

bool CmdDelete(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string name;
  if (!line.Word(name, "a contraption name", error)) return false;
  // The name is the one field filled in here, so the removal has to go by it.
  ContraptionMetaData meta;
  meta.Name = name;
  if (!ContraptionSerialiser::RemoveContraption(meta))
    return error = "no saved contraption \"" + name + "\"", false;
  s.out() << "deleted " << name << "\n";
  return true;
}

// Types into the text field that has the focus (the save page's name field, for one).
bool CmdType(Scenario& s, ScenarioLine& line, std::string& error) {
  // Takes the rest of the line as one text instead of word by word, so it may contain spaces.
  const std::string text = line.Rest();
  if (auto* ui = s.scene().FindSystem<engine::UiSystem>())
    for (engine::UiCanvas* c : ui->canvases())
      if (auto* field = dynamic_cast<engine::UiInputField*>(c->focused())) {
        // The first canvas whose focused element is an input field gets the text, and the search
        // ends there. The cast gives null for other kinds of element, and those canvases are
        // passed over.
        field->SetText(text);
        return true;
      }
  return error = "no text field has the focus", false;
}

}  // namespace

void RegisterContraptionScenarioCommands() {
  Scenario::AddCommand("type", CmdType);
  Scenario::AddCommand("save", CmdSave);
  Scenario::AddCommand("load", CmdLoad);
  Scenario::AddCommand("delete-contraption", CmdDelete);
}

// Brings in the store's component classes and then its commands, which must be registered before a
// scenario can use them by name.
void RegisterContraptionClasses() {
  JointSerialisationHelper::StaticClass();
  ContraptionSavePoint::StaticClass();
  UndoControllerBehaviour::StaticClass();
  ClipboardControllerBehaviour::StaticClass();
  DeregisterBehaviour::StaticClass();
  RegisterContraptionScenarioCommands();
  RegisterHistoryScenarioCommands();
}

}  // namespace game
