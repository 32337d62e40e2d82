#pragma once
// A delay line: the lagbox sets its object's propagation delay to its own duration, so each of
// its wires passes a signal that many seconds after it arrived; the knob shows the progress.
#include <string>

#include "platform/ComponentClass.h"
#include "world/Messages.h"

namespace game {

class PhysicalBehaviour;

class LagboxBehaviour : public engine::Component {
  SANDBOX_COMPONENT(LagboxBehaviour)
 public:
  static constexpr float MinimumDelay = 0.04f;
  static constexpr float MaximumDelay = 16;

  float BaseDelay = 1;
  float DelayModifier = 1;
  engine::Handle<engine::GameObject> Knob;
  engine::Handle<PhysicalBehaviour> phys;
  std::string Ding;
  bool isBusy = false;
  float t = 0;  // progress of the newest signal, 0..1

  // The duration after doubling or halving, as the buttons show and allow it.
  float DoubledDuration() const { return DelayModifier * 2 * BaseDelay; }
  float HalvedDuration() const { return DelayModifier * 0.5f * BaseDelay; }
  bool CanDouble() const { return DoubledDuration() <= MaximumDelay; }
  bool CanHalve() const { return HalvedDuration() > MinimumDelay; }

  virtual void OnUse();
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 protected:
  // The lagbox's own buttons: not offered by a timed gate, which has buttons of its own.
  virtual bool OffersDelayButtons() const { return true; }
  void SetKnob(float degrees);
  void StopDisplays();
  void SetDelay(float seconds);
  PhysicalBehaviour* Phys();
  std::vector<engine::SequenceId> running_;

 private:
  engine::Sequence Progress();
};

}  // namespace game
