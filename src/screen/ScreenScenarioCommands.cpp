/*
 * Lets scenario scripts drive and check the screen: camera, notifications, dialogs, keys and
 * interface buttons. Commands read their words from the line, act on the scene's live controllers,
 * and return false with a message in error when a word or a needed object is missing. Subjects
 * instead fill a value and a description for "expect" to compare. The interface commands share one
 * lookup, FindElement, which goes through Search and Matches. Nothing can be used from a script
 * until RegisterScreenScenarioCommands has run.
 */
#include "screen/ScreenScenarioCommands.h"

#include <string>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "screen/CameraControlBehaviour.h"
#include "world/CameraShakeBehaviour.h"
#include "world/DialogBox.h"
#include "world/DialogBoxManager.h"
#include "world/NotificationAnimationBehaviour.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

using engine::Scenario;
using engine::ScenarioLine;

namespace {

// Reads the numbers in the order listed, each straight into the caller's variable. It stops at the
// first failure, so the variables after that one stay unset and the caller must return without
// using them.
bool Numbers(ScenarioLine& line, std::string& error,
             std::initializer_list<std::pair<double*, const char*>> out) {
  for (auto& [v, what] : out)
    if (!line.Number(*v, what, error)) return false;
  return true;
}

bool CmdCamera(Scenario& s, ScenarioLine& line, std::string& error) {
  CameraControlBehaviour* cam = CameraControlBehaviour::main(s.scene());
  if (!cam) {
    error = "the scene has no camera controller";
    return false;
  }
  std::string what;
  if (!line.Word(what, "pan, zoom, follow or shake", error)) return false;
  if (what == "pan") {
    double dx, dy;
    if (!Numbers(line, error, {{&dx, "dx"}, {&dy, "dy"}})) return false;
    // Following is dropped first, so the scripted pan alone decides the target. Only the target
    // moves, by dx and dy from where it was, and ClampPos keeps it in bounds; the camera eases
    // there over the next frames.
    cam->CurrentlyFollowing.clear();
    cam->targetPos = cam->ClampPos({cam->targetPos.x + float(dx), cam->targetPos.y + float(dy), -10});
    return true;
  }
  if (what == "zoom") {
    double v;
    if (!line.Number(v, "a zoom value", error)) return false;
    // The word "cursor" after the value is optional and makes the zoom centre on the pointer.
    cam->ZoomCamera(float(v), line.Accept("cursor"));
    return true;
  }
  if (what == "follow") {
    // All names are resolved before ToggleFollow is called, so one wrong name fails the command
    // and leaves the followed objects as they were.
    std::vector<PhysicalBehaviour*> objects;
    while (!line.AtEnd()) {
      std::string name = line.Word();
      engine::GameObject* go = s.FindObject(name);
      PhysicalBehaviour* p = go ? go->GetComponent<PhysicalBehaviour>() : nullptr;
      if (!p) {
        error = "'" + name + "' is not a physical object";
        return false;
      }
      objects.push_back(p);
    }
    cam->ToggleFollow(objects);
    return true;
  }
  if (what == "shake") {
    double i, x, y;
    if (!Numbers(line, error, {{&i, "intensity"}, {&x, "x"}, {&y, "y"}})) return false;
    // A scene without a shake component still passes; the numbers are checked either way.
    if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(s.scene()))
      shake->Shake(float(i), {float(x), float(y)});
    return true;
  }
  error = "unknown camera action '" + what + "'";
  return false;
}

bool CmdNotify(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string text = line.Rest();
  // One pair of enclosing quotes is removed. The length check keeps a single quote mark from
  // counting as both ends, and a bare pair of quotes becomes empty and is refused below.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  if (text.empty()) {
    error = "notify needs a text";
    return false;
  }
  NotificationControllerBehaviour::Show(s.scene(), text);
  return true;
}

// Gives the box that type, press and close act on. Boxes that have not started are passed over, so
// the result is null when none has started yet.
DialogBox* Topmost(Scenario& s) {
  DialogBox* top = nullptr;
  for (DialogBox* d : s.scene().FindObjectsOfType<DialogBox>())
    if (d->started()) top = d;  // the newest started one
  return top;
}

bool CmdDialog(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string what;
  if (!line.Word(what, "message, ask, entry, type, press or close", error)) return false;
  if (what == "message" || what == "ask" || what == "entry") {
    DialogBoxManager* m = DialogBoxManager::Main(s.scene());
    if (!m) {
      error = "the scene has no dialog manager";
      return false;
    }
    std::string title;
    if (!line.Word(title, "a title", error)) return false;
    if (what == "message") {
      m->Notification(title);
      return true;
    }
    std::string placeholder;
    // Only entry has a placeholder. For ask, the word after the title is already the first
    // button's label.
    if (what == "entry" && !line.Word(placeholder, "a placeholder", error)) return false;
    std::vector<DialogButton> buttons;
    while (!line.AtEnd()) {
      std::string label = line.Word();
      // The label is copied into the callback because the loop's own string is gone by the time of
      // the click; the scene is held by address and must outlive the box. Pressing "Yes" shows
      // "Pressed Yes", which a script can check through the notifications subject.
      buttons.push_back({label, true, {[label, scene = &s.scene()] {
                           NotificationControllerBehaviour::Show(*scene, "Pressed " + label);
                         }}});
    }
    if (what == "ask")
      m->Dialog(title, std::move(buttons));
    else
      m->TextEntry(title, placeholder, std::move(buttons));
    return true;
  }
  DialogBox* top = Topmost(s);
  if (!top) {
    error = "no dialog box is open";
    return false;
  }
  if (what == "type") {
    if (top->InputField) top->InputField->SetText(line.Rest());
    return true;
  }
  if (what == "press") {
    std::string label;
    if (!line.Word(label, "a button label", error)) return false;
    for (engine::UiButton* b : top->buttonObjects)
      if (b->label == label) {
        // Returns right after the click, so the loop does not go on over a button list the
        // callback may have changed.
        b->onClick.Invoke();
        return true;
      }
    error = "the dialog has no button '" + label + "'";
    return false;
  }
  if (what == "close") {
    top->Close();
    return true;
  }
  error = "unknown dialog action '" + what + "'";
  return false;
}

// The pointer goes to the interface first; what it does not take goes to the world's input.
bool CmdKey(Scenario& s, ScenarioLine& line, std::string& error) {
  static const std::pair<const char*, engine::Key> kNames[] = {
      {"space", engine::Key::Space}, {"escape", engine::Key::Escape}, {"m", engine::Key::M},
      {"left", engine::Key::Left},   {"right", engine::Key::Right},   {"up", engine::Key::Up},
      {"down", engine::Key::Down},   {"plus", engine::Key::Equals},   {"minus", engine::Key::Minus},
      {"delete", engine::Key::Delete}, {"c", engine::Key::C},         {"v", engine::Key::V},
      {"y", engine::Key::Y},         {"z", engine::Key::Z}};
  std::string name;
  if (!line.Word(name, "a key name", error)) return false;
  // Modifiers go first, joined by "+": ctrl+z, ctrl+shift+z.
  std::vector<engine::Key> held;
  // Takes one prefix per round: "ctrl+shift+z" leaves "shift+z", then "z", with control and shift
  // held in that order.
  for (;;) {
    if (name.rfind("ctrl+", 0) == 0) {
      held.push_back(engine::Key::LeftControl);
      name.erase(0, 5);
    } else if (name.rfind("shift+", 0) == 0) {
      held.push_back(engine::Key::LeftShift);
      name.erase(0, 6);
    } else {
      break;
    }
  }
  for (auto& [n, k] : kNames)
    if (name == n) {
      // Input is touched only once the name is known, so an unknown key presses nothing, not even
      // its modifiers. The modifiers are pressed before the key so that they are already down when
      // it arrives.
      auto& input = s.scene().System<engine::Input>();
      input.UseScript();
      for (engine::Key m : held) input.PressKey(m);
      input.PressKey(k);
      return true;
    }
  error = "unknown key '" + name + "'";
  return false;
}

// ---- the interface by name ------------------------------------------------------------------

bool Matches(const engine::UiElement& e, std::string_view word) {
  // The object name must match exactly; a button also answers to its label with the rich text tags
  // taken out. The check for an empty label keeps an empty word from matching every unlabelled
  // button.
  if (e.name == word) return true;
  auto* b = dynamic_cast<const engine::UiButton*>(&e);
  return b && !b->label.empty() && engine::StripRichText(b->label) == word;
}

// Depth first, a parent before its children. With visibleOnly a hidden element ends the search of
// its whole branch, since nothing below it can be on screen.
engine::UiElement* Search(engine::UiElement& e, std::string_view word, bool visibleOnly) {
  if (visibleOnly && !e.visible) return nullptr;
  if (Matches(e, word)) return &e;
  for (auto& child : e.children())
    if (engine::UiElement* hit = Search(*child, word, visibleOnly)) return hit;
  return nullptr;
}

// An element by name or by its button label ("Status bar/Pause" goes down by names), on the
// topmost canvas first; a shown element wins over a hidden one of the same name.
engine::UiElement* FindElement(engine::Scene& scene, const std::string& word) {
  auto* ui = scene.FindSystem<engine::UiSystem>();
  if (!ui) return nullptr;
  // The visible pass covers all canvases before the hidden one begins, so a shown button on a
  // lower canvas wins over a hidden one on the top canvas.
  for (bool visibleOnly : {true, false})
    for (engine::UiCanvas* c : ui->canvases()) {
      engine::UiElement* hit = nullptr;
      if (word.find('/') != std::string::npos) {
        // Only the first slash splits: "Status bar/Pause" searches for "Status bar" anywhere on
        // the canvas, then hands "Pause" to its FindChild.
        size_t slash = word.find('/');
        if (engine::UiElement* first = Search(c->root(), word.substr(0, slash), visibleOnly))
          hit = first->FindChild(word.substr(slash + 1));
        // Search has checked visibility only down to the first element, so the child found below
        // it is checked here.
        if (hit && visibleOnly && !hit->IsVisibleInHierarchy()) hit = nullptr;
      } else {
        hit = Search(c->root(), word, visibleOnly);
      }
      if (hit) return hit;
    }
  return nullptr;
}

// What an element says: its own text or label, else that of the first text inside it.
bool TextOf(const engine::UiElement& e, std::string& out) {
  // A text element ends the search even when its text is empty, while a button without a label is
  // searched further. When nothing is found, out is left as it was.
  if (auto* t = dynamic_cast<const engine::UiText*>(&e)) return out = t->text, true;
  if (auto* b = dynamic_cast<const engine::UiButton*>(&e); b && !b->label.empty()) return out = b->label, true;
  for (auto& child : e.children())
    if (TextOf(*child, out)) return true;
  return false;
}

// "press <name or label>": a click on a shown, enabled button.
bool CmdPress(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string word;
  if (!line.Word(word, "a button's name or label", error)) return false;
  engine::UiElement* e = FindElement(s.scene(), word);
  auto* b = dynamic_cast<engine::UiButton*>(e);
  if (!b) {
    error = e ? "'" + word + "' is not a button" : "the interface has no button '" + word + "'";
    return false;
  }
  // Needed because FindElement falls back to hidden elements, and invoking onClick directly would
  // run the handler whatever the button's state.
  if (!b->IsVisibleInHierarchy() || !b->IsInteractableInHierarchy()) {
    error = "the button '" + word + "' is hidden or disabled";
    return false;
  }
  b->onClick.Invoke();
  return true;
}

// "expect ui <element> text|visible|interactable <op> <json>"
bool UiSubject(Scenario& s, ScenarioLine& line, engine::Value& out, std::string& what, std::string& error) {
  std::string word, property;
  if (!line.Word(word, "an interface element's name or label", error) ||
      !line.Word(property, "text, visible or interactable", error))
    return false;
  engine::UiElement* e = FindElement(s.scene(), word);
  what = "ui " + word + " " + property;
  if (property == "visible") {
    // A missing element counts as not visible instead of failing, so a script can expect something
    // to be gone. The other properties need the element to exist.
    out = engine::Value(e && e->IsVisibleInHierarchy());
    return true;
  }
  if (!e) {
    error = "the interface has no element '" + word + "'";
    return false;
  }
  if (property == "interactable") {
    out = engine::Value(e->IsInteractableInHierarchy());
    return true;
  }
  if (property == "text") {
    std::string text;
    // The result is not checked: an element with no text inside reads as an empty string.
    TextOf(*e, text);
    out = engine::Value(engine::StripRichText(text));
    return true;
  }
  error = "an element has text, visible or interactable, not '" + property + "'";
  return false;
}

// "expect notifications <op> <json>": the texts on screen now, oldest first, without tags.
bool NotificationsSubject(Scenario& s, ScenarioLine&, engine::Value& out, std::string& what, std::string&) {
  what = "notifications";
  out = engine::Value::MakeArray();
  // Without a controller the array stays empty, the same answer as when no notification is
  // showing.
  if (NotificationControllerBehaviour* n = NotificationControllerBehaviour::main(s.scene()))
    for (NotificationAnimationBehaviour* l : n->notificationObjects)
      if (l && l->text) out.Push(engine::Value(engine::StripRichText(l->text->text)));
  return true;
}

}  // namespace

// Binds each script word to its handler. Commands are lines of their own, while subjects are what
// "expect" can ask about.
void RegisterScreenScenarioCommands() {
  Scenario::AddCommand("press", CmdPress);
  Scenario::AddSubject("ui", UiSubject);
  Scenario::AddSubject("notifications", NotificationsSubject);
  Scenario::AddCommand("camera", CmdCamera);
  Scenario::AddCommand("notify", CmdNotify);
  Scenario::AddCommand("dialog", CmdDialog);
  // "pointer" is the catalog's command: one pointer for the interface and the world.
  Scenario::AddCommand("key", CmdKey);
}

}  // namespace game
