// The clipboard's and the history's scenario commands:
//   copy                                    copies the selection around the middle of its objects
//   paste [at <x> <y>] [as <name>...]       pastes around the point (the pointer when left out)
//   undo [as <name>...] / redo [as <name>...]   the player's undo and redo, as the keys do them;
//                                           names what the entry has in the world afterwards
//   expect history undo|redo <op> <json>    whether there is something to take back / bring back
#include <string>
#include <vector>

#include "contraptions/ClipboardControllerBehaviour.h"
#include "contraptions/UndoControllerBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "tools/SelectionController.h"
#include "world/Global.h"

namespace game {

using engine::GameObject;
using engine::Scenario;
using engine::ScenarioLine;

namespace {

// Null means the error text is set, so the commands just return false.
ClipboardControllerBehaviour* Clipboard(Scenario& s, std::string& error) {
  ClipboardControllerBehaviour* c = ClipboardControllerBehaviour::Main(s.scene());
  if (!c) error = "the scene has no clipboard";
  return c;
}

UndoControllerBehaviour* History(Scenario& s, std::string& error) {
  UndoControllerBehaviour* u = UndoControllerBehaviour::main(s.scene());
  if (!u) error = "the scene has no undo history";
  return u;
}

// Copies relative to the mean position of the selected objects' roots, so a later paste centres on
// its point. Roots at (0, 0) and (4, 2) give the middle (2, 1). Several selected parts of one
// object each count its root again, which pulls the middle towards it.
bool CmdCopy(Scenario& s, ScenarioLine& line, std::string& error) {
  if (!line.AtEnd()) return error = "copy takes nothing: it copies the selection", false;
  ClipboardControllerBehaviour* clipboard = Clipboard(s, error);
  if (!clipboard) return false;
  std::vector<GameObject*> objects;
  engine::Vec2 sum{};
  if (SelectionController* selection = SelectionController::Main(s.scene()))
    for (PhysicalBehaviour* p : selection->Alive()) {
      objects.push_back(&p->gameObject());
      sum = sum + p->gameObject().root().transform().position().xy();
    }
  // An empty selection must not divide by zero; it goes on to Copy with the middle at the origin.
  const engine::Vec2 middle = objects.empty() ? engine::Vec2{} : sum * (1.0f / static_cast<float>(objects.size()));
  const bool copied = clipboard->Copy(objects, middle);
  // The count is taken from the clipboard, not from the selection, and the clipboard's states are
  // read only after a copy that succeeded. Copying nothing is reported in the output but does not
  // fail the command.
  s.out() << (copied ? "copied " + std::to_string(clipboard->ObjectStateInClipboard->size()) + " objects\n"
                     : std::string("nothing copied\n"));
  return true;
}

bool CmdPaste(Scenario& s, ScenarioLine& line, std::string& error) {
  ClipboardControllerBehaviour* clipboard = Clipboard(s, error);
  if (!clipboard) return false;
  Global* g = Global::main(s.scene());
  // The default point is the pointer in the world, or (0, 0) in a scene without a Global.
  engine::Vec2 at = g ? g->MousePosition().xy() : engine::Vec2{};
  std::vector<std::string> names;
  // Once "as" is read, every remaining word is a name, so "at" has to come first: "paste as a b at
  // 1 2" would take "at", "1" and "2" as names too.
  while (!line.AtEnd()) {
    if (line.Accept("at")) {
      if (!line.Point(at, error)) return false;
    } else if (line.Accept("as")) {
      while (!line.AtEnd()) names.push_back(line.Word());
    } else {
      return error = "paste takes [at <x> <y>] [as <name>...]", false;
    }
  }
  const std::vector<GameObject*> made = clipboard->Paste(at);
  // Names go to the pasted objects in the order Paste returns them. Surplus names are ignored
  // here, whereas undo and redo report them as an error.
  for (size_t i = 0; i < names.size() && i < made.size(); ++i) s.SetName(names[i], *made[i]);
  s.out() << "pasted " << made.size() << " objects\n";
  return true;
}

// Undo or redo as the player does it, then names what the entry has in the world.
bool Step(Scenario& s, ScenarioLine& line, bool redo, std::string& error) {
  std::vector<std::string> names;
  if (line.Accept("as"))
    while (!line.AtEnd()) names.push_back(line.Word());
  if (!line.AtEnd()) return error = std::string(redo ? "redo" : "undo") + " takes [as <name>...]", false;
  UndoControllerBehaviour* history = History(s, error);
  if (!history) return false;
  // An empty history is a normal outcome: it is printed, no names are given, and the scenario goes
  // on.
  if (!(redo ? history->CanRedo() : history->CanUndo())) {
    s.out() << (redo ? "redo: nothing to bring back\n" : "undo: nothing to take back\n");
    return true;
  }
  if (redo)
    history->RedoAction();
  else
    history->UndoAction();
  // Must be read after the step, since the objects to name are those the entry has in the world
  // once it has been taken back or brought back.
  UndoableAction* acted = history->LastActed();
  const std::vector<GameObject*> objects = acted ? acted->LiveObjects() : std::vector<GameObject*>{};
  for (size_t i = 0; i < names.size() && i < objects.size(); ++i) s.SetName(names[i], *objects[i]);
  // This is checked after the step, so the history has moved even when the command fails. With two
  // names and one live object, the first name is set and then the error is returned.
  if (names.size() > objects.size())
    return error = "the entry has " + std::to_string(objects.size()) + " objects in the world to name", false;
  return true;
}

bool CmdUndo(Scenario& s, ScenarioLine& line, std::string& error) { return Step(s, line, false, error); }
bool CmdRedo(Scenario& s, ScenarioLine& line, std::string& error) { return Step(s, line, true, error); }

// Yields true or false for "undo" or "redo" without stepping the history, and sets the label under
// which the expectation is reported.
bool HistorySubject(Scenario& s, ScenarioLine& line, engine::Value& out, std::string& what, std::string& error) {
  UndoControllerBehaviour* history = History(s, error);
  if (!history) return false;
  std::string which;
  if (!line.Word(which, "undo or redo", error)) return false;
  if (which != "undo" && which != "redo") return error = "expected 'history undo' or 'history redo'", false;
  what = "history " + which;
  out = engine::Value(which == "undo" ? history->CanUndo() : history->CanRedo());
  return true;
}

}  // namespace

void RegisterHistoryScenarioCommands() {
  Scenario::AddCommand("copy", CmdCopy);
  Scenario::AddCommand("paste", CmdPaste);
  Scenario::AddCommand("undo", CmdUndo);
  Scenario::AddCommand("redo", CmdRedo);
  Scenario::AddSubject("history", HistorySubject);
}

}  // namespace game
