#include "circuitry/CircuitryClasses.h"

#include <string>

#include "circuitry/ActivationTransformerBehaviour.h"
#include "circuitry/ButtonBehaviour.h"
#include "circuitry/DetectorBehaviour.h"
#include "circuitry/GateBehaviour.h"
#include "circuitry/InverterBehaviour.h"
#include "circuitry/LagboxBehaviour.h"
#include "circuitry/LaserReceiverBehaviour.h"
#include "circuitry/MetronomeBehaviour.h"
#include "circuitry/TimedGateBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scenario.h"
#include "platform/Value.h"
#include "world/Messages.h"

namespace game {

namespace {
// button <object> press|release: holds the cap of the object's button in, or lets it go. The cap
// moves on its joint as it would under a finger, so the press takes a physics step or two.
bool ButtonCommand(engine::Scenario& s, engine::ScenarioLine& line, std::string& error) {
  std::string name, how;
  if (!line.Word(name, "an object name", error)) return false;
  engine::GameObject* go = s.FindObject(name);
  if (!go) {
    error = "no object '" + name + "'";
    return false;
  }
  ButtonBehaviour* button = go->GetComponentInChildren<ButtonBehaviour>();
  if (!button) {
    error = "'" + name + "' has no button";
    return false;
  }
  if (!line.Word(how, "press or release", error)) return false;
  if (how != "press" && how != "release") {
    error = "a button is pressed or released, not '" + how + "'";
    return false;
  }
  button->HoldDown(how == "press");
  return true;
}

// "send x Use" carries the empty record, as the user's own activation does, so that devices
// that read the record (the metronome) hear a script too; {"direct": true} marks it direct.
bool ParseActivation(const engine::Value& v, ActivationPropagation& out, std::string& error) {
  if (v.IsNull()) {
    out = ActivationPropagation();
    return true;
  }
  const engine::Value* direct = v.IsObject() ? v.Find("direct") : nullptr;
  if (!direct || !direct->IsBool() || v.AsObject().size() != 1) {
    error = "an activation takes no argument, or {\"direct\": true|false}";
    return false;
  }
  out = ActivationPropagation(direct->AsBool());
  return true;
}
}  // namespace

void RegisterCircuitryClasses() {
  ButtonBehaviour::StaticClass();
  GateBehaviour::StaticClass();
  LagboxBehaviour::StaticClass();
  TimedGateBehaviour::StaticClass();
  InverterBehaviour::StaticClass();
  DetectorBehaviour::StaticClass();
  LaserReceiverBehaviour::StaticClass();
  ActivationTransformerBehaviour::StaticClass();
  MetronomeBehaviour::StaticClass();
  static const bool commands = [] {
    engine::Scenario::AddCommand("button", ButtonCommand);
    for (const auto* m : {&msg::Use, &msg::UseContinuous, &msg::UseStop, &msg::IsolatedActivation,
                          &msg::IsolatedContinuousActivation})
      engine::Scenario::AddArgumentParser(*m, ParseActivation);
    return true;
  }();
  (void)commands;
}

}  // namespace game
