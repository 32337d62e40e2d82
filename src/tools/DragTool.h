#pragma once
// The default tool: picks up the physical object under the finger and pulls it about through the
// physics engine, so it keeps colliding and swinging. The pull goes through the dragger (the tool
// controller's own body): put under the finger, hinged to the object at the touched point, ten
// times as heavy and heavily damped, pulled to the finger by a force every frame. Two rotate
// buttons turn the held object; a use button fires or uses the selection. While the game is paused
// no joint is made and the selected objects are moved and turned directly.
#include <vector>

#include "platform/Math.h"
#include "tools/ToolBehaviour.h"

namespace engine {
class HingeJoint2D;
class Joint2D;
class Scene;
}  // namespace engine

namespace game {

class DragTool : public ToolBehaviour {
  SANDBOX_COMPONENT(DragTool)
 public:
  static constexpr float IdleDraggerMass = 9500;
  static constexpr float DraggerDrag = 150;
  static constexpr float PullStrength = 1950;
  // Beyond what the dragger's damping takes, the pull never exceeds this share of the weakest
  // breakable joint holding the held object (a limb's own joint and those of the limbs hanging
  // from it): a quick flick drags a person by the head instead of tearing the head off, while a
  // hard enough blow still can.
  static constexpr float PullShareOfWeakestJoint = 0.5f;
  // Q/E and the turn buttons: a tap turns the held object by a step; held on, it goes on
  // turning at a steady rate (times rotationSpeed) after a short pause, as a key repeats.
  static constexpr float TurnStep = 15;           // degrees per press
  static constexpr float TurnRate = 90;           // degrees per second while held
  static constexpr float TurnRepeatDelay = 0.3f;  // seconds held before the steady turn
  static constexpr float TurnGain = 12;           // per second: how briskly the motor closes the gap
  static constexpr float MaxTurnSpeed = 360;      // degrees per second
  static constexpr float HoldTorque = 1000;       // of the motor that keeps the angle after a turn
  static float GetDraggerMass(float heldMass) { return heldMass * 10; }

  // The drag tool last chosen in the scene, else any there.
  static DragTool* Main(const engine::Scene& scene);
  static PhysicalBehaviour* GetHeldObject(const engine::Scene& scene);
  // Whether another selected object is an ancestor of p, at any depth.
  static bool IsAnyParentSelected(const PhysicalBehaviour& p);
  static bool IsUndraggable(const PhysicalBehaviour& p);

  engine::Vec2 offset{};  // the touched point in the held object's local space
  engine::Handle<engine::HingeJoint2D> dragJoint;
  bool controlRotation = false;
  engine::Handle<engine::Rigidbody2D> selectedRigidbody;
  // The breakable joints that hold the held object to the rest of its hierarchy.
  std::vector<engine::Handle<engine::Joint2D>> heldJoints;
  // The strongest pull allowed now: infinite when nothing breakable holds the held object.
  float PullLimit() const;
  float rotationSpeed = 1;
  float rotationAngle = 0;
  float pointerDownTime = 0;  // scaled game time of the use button's press
  bool isPointerDown = false;
  bool usedThisPress = false;  // the one "Use" of this press has gone out
  float holdDuration = 0.5f;   // from the press until continuous use begins
  bool rotateRight = false;
  bool rotateLeft = false;
  float currentRotation = 0;
  // Once a turn button has been used during a hold, the motor steers the held object to this
  // angle (degrees, its world rotation) and keeps it there.
  bool turning = false;
  float targetRotation = 0;

  // Button handlers: a press turns by one step at once.
  void RotateRight();
  void RotateLeft();
  void DisableRotate() { rotateRight = rotateLeft = false; }
  // How far a turn button asks to turn now (degrees, anticlockwise positive): the steps of the
  // presses since last asked and the steady turn over dt. Right wins when both are held.
  float TakeTurn(float dt, bool rightWins);
  void ShootGun();
  void ShootGunCallback();

  bool UsesEmptyDrag() const override { return false; }
  void OnToolChosen() override;
  void OnToolUnchosen() override {}
  void OnSelect() override;
  void OnHold() override;
  void OnFixedHold() override;
  void OnDeselect() override;

  void OnDestroyed() override;

 private:
  void PausedMoveAndTurn();
  void MoveToMouse();
  void Rotate();
  float pendingSteps_ = 0;  // degrees of presses not yet turned
  float heldFor_ = 0;       // seconds the current turn button has been held
};

// Forwards the drag buttons to the drag tool when there is one.
namespace ButtonsController {
void RotateRight(const engine::Scene& scene);
void RotateLeft(const engine::Scene& scene);
void DisableRotations(const engine::Scene& scene);
void ShootGun(const engine::Scene& scene);
void ShootGunCallback(const engine::Scene& scene);
}  // namespace ButtonsController

}  // namespace game
