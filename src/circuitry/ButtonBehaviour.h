#pragma once
// A push button: its cap rides on a slider joint, and pushing the cap in sends "Use" to the
// button's base and its cap once, then "UseContinuous" every frame while it stays in. While pressed
// the button also holds a small charge.
#include "platform/ComponentClass.h"
#include "world/Messages.h"

namespace engine {
class SliderJoint2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

class ButtonBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ButtonBehaviour)
 public:
  // The cap's translation at rest; the further in, the stronger the press.
  static constexpr float RestTranslation = 0.1f;
  static constexpr float PressThreshold = 0.1f;

  engine::Handle<engine::SliderJoint2D> slider;
  engine::Handle<engine::SpriteRenderer> light;
  engine::Handle<PhysicalBehaviour> phys;
  bool isBusy = false;
  float strength = 0;

  // How hard a cap at this translation presses: nothing at rest, fully from 0.1 in on.
  static float StrengthAt(float translation);

  // A finger on the cap, for scripts: drives the cap in with the joint's motor, and lets go.
  void HoldDown(bool down);
  bool heldDown() const { return heldDown_; }

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  engine::Sequence Trigger();
  void SetLight(bool on);
  void SendPress(const engine::Message<ActivationPropagation>& message);
  void NoteRestMotor();

  engine::SequenceId trigger_ = 0;
  bool heldDown_ = false;
  bool restNoted_ = false;
  float restMotorSpeed_ = 0;
  float restMotorForce_ = 0;
};

}  // namespace game
