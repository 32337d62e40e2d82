#include "screen/ScreenScenarioCommands.h"

#include <string>

#include "physics/PhysicalBehaviour.h"
#include "platform/Scenario.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiSystem.h"
#include "screen/CameraControlBehaviour.h"
#include "world/CameraShakeBehaviour.h"
#include "world/DialogBox.h"
#include "world/DialogBoxManager.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

using engine::Scenario;
using engine::ScenarioLine;

namespace {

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
    cam->CurrentlyFollowing.clear();
    cam->targetPos = cam->ClampPos({cam->targetPos.x + float(dx), cam->targetPos.y + float(dy), -10});
    return true;
  }
  if (what == "zoom") {
    double v;
    if (!line.Number(v, "a zoom value", error)) return false;
    cam->ZoomCamera(float(v), line.Accept("cursor"));
    return true;
  }
  if (what == "follow") {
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
    if (CameraShakeBehaviour* shake = CameraShakeBehaviour::main(s.scene()))
      shake->Shake(float(i), {float(x), float(y)});
    return true;
  }
  error = "unknown camera action '" + what + "'";
  return false;
}

bool CmdNotify(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string text = line.Rest();
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  if (text.empty()) {
    error = "notify needs a text";
    return false;
  }
  NotificationControllerBehaviour::Show(s.scene(), text);
  return true;
}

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
    if (what == "entry" && !line.Word(placeholder, "a placeholder", error)) return false;
    std::vector<DialogButton> buttons;
    while (!line.AtEnd()) {
      std::string label = line.Word();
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
      {"down", engine::Key::Down},   {"plus", engine::Key::Equals},   {"minus", engine::Key::Minus}};
  std::string name;
  if (!line.Word(name, "a key name", error)) return false;
  for (auto& [n, k] : kNames)
    if (name == n) {
      auto& input = s.scene().System<engine::Input>();
      input.UseScript();
      input.PressKey(k);
      return true;
    }
  error = "unknown key '" + name + "'";
  return false;
}

}  // namespace

void RegisterScreenScenarioCommands() {
  Scenario::AddCommand("camera", CmdCamera);
  Scenario::AddCommand("notify", CmdNotify);
  Scenario::AddCommand("dialog", CmdDialog);
  // "pointer" is the catalog's command: one pointer for the interface and the world.
  Scenario::AddCommand("key", CmdKey);
}

}  // namespace game
