#pragma once
// The propagation wire: carries "Use" and "UseContinuous" from the object it starts on to the
// object it ends on, after the sending object's ActivationPropagationDelay of game time, and
// pulses its line when it delivers. A signal never returns to a root object it has passed.
//
// A wire passes at most one signal of each kind (use, continuous use) per frame: a second one
// that reaches the same wire in the same frame, waiting the same delay, would arrive at the same
// object at the same moment and is folded into the first. Without that, a lattice of wires
// multiplies signals (a ladder of diamonds doubles them at every rung); with it, every wire
// carries at most two signals a frame whatever the shape of the circuit. Signals that the path
// already forbids to reach the far end are dropped at once and do not count.
#include "platform/Sequence.h"
#include "wires/DistanceJointWireBehaviour.h"
#include "world/Messages.h"

namespace game {

class UseWireBehaviour : public DistanceJointWireBehaviour {
  SANDBOX_COMPONENT(UseWireBehaviour)
 public:
  static constexpr float LineWidth = 0.05f;
  static constexpr const char* GlowValue = "_Timestamp";  // seconds since the scene loaded
  static constexpr float PulseLength = 0.4f;              // seconds the line stays lit

  // The line's own values ("_Timestamp": the moment of the last delivery; "_Pulse": how lit
  // the line is now) are its renderer's property block.

  const char* DefaultMaterialName() const override { return "LogicWire"; }
  void Created() override;
  void OnFrame() override;

  void OnUse(const ActivationPropagation& r) { Pass(msg::Use, r, kUse); }
  void OnUseContinuous(const ActivationPropagation& r) { Pass(msg::UseContinuous, r, kContinuous); }
  void OnIsolatedActivation() { Pass(msg::Use, ActivationPropagation(false), kUse); }
  void OnIsolatedContinuousActivation() {
    Pass(msg::UseContinuous, ActivationPropagation(false), kContinuous);
  }

  // Signals folded into another one of the same frame, since the wire was made (for tests and the dump).
  long foldedSignals = 0;

 private:
  enum Kind { kUse = 0, kContinuous = 1 };
  void Pass(const engine::Message<ActivationPropagation>& message, const ActivationPropagation& r, Kind kind);
  engine::Sequence Deliver(const engine::Message<ActivationPropagation>* message, ActivationPropagation b,
                           float delay);
  struct LastSent {
    long frame = -1;
    float delay = 0;
  };
  LastSent lastSent_[2];
  bool lit_ = false;
};

}  // namespace game
