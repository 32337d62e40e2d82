#pragma once
// A metronome: while activated it sets off its wires on every tick, at its tempo; charge makes
// it tick erratically and faster. "Use" switches it, unless the signal came round from itself.
#include <string>

#include "platform/ComponentClass.h"
#include "platform/Curve.h"
#include "world/Messages.h"

namespace game {

class PhysicalBehaviour;

class MetronomeBehaviour : public engine::Component {
  SANDBOX_COMPONENT(MetronomeBehaviour)
 public:
  static constexpr float MinimumTempo = 0.125f;
  static constexpr float MaximumTempo = 32;

  float BaseTempo = 1;  // Hz
  float TempoModifier = 1;
  engine::Curve HandCurve;
  engine::Handle<engine::GameObject> Hand;
  engine::Handle<PhysicalBehaviour> phys;
  float TickAngleBound = 11;
  std::string Tick;
  float timer = 0;
  float seed = 0;
  bool Activated = false;

  float DoubledTempo() const { return TempoModifier * 2 * BaseTempo; }
  float HalvedTempo() const { return TempoModifier * 0.5f * BaseTempo; }
  // Ticks a second now.
  float Tempo();

  void OnUse(const ActivationPropagation& signal);
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Apply();
  engine::Sequence Ticking();
  engine::SequenceId ticking_ = 0;
};

}  // namespace game
