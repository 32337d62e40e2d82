#pragma once
// The default tool: picks up the physical object under the finger and pulls it about through the
// physics engine, so it keeps colliding and swinging. The pull goes through the dragger (the tool
// controller's own body): put under the finger, hinged to the object at the touched point, ten
// times as heavy and heavily damped, pulled to the finger by a force every frame. Two rotate
// buttons turn the held object; a use button fires or uses the selection. While the game is paused
// no joint is made and the selected objects are moved and turned directly.
#include "platform/Math.h"
#include "tools/ToolBehaviour.h"

namespace engine {
class HingeJoint2D;
}

namespace game {

class DragTool : public ToolBehaviour {
  SANDBOX_COMPONENT(DragTool)
 public:
  static constexpr float IdleDraggerMass = 9500;
  static constexpr float DraggerDrag = 150;
  static constexpr float PullStrength = 1950;
  static constexpr float TurnRate = 250;     // times rotationSpeed x 0.1: degrees per second
  static constexpr float HoldTorque = 1000;  // of the motor that keeps the angle after a turn
  static float GetDraggerMass(float heldMass) { return heldMass * 10; }

  static DragTool* Main();
  static PhysicalBehaviour* GetHeldObject();
  // Whether another selected object is an ancestor of p, at any depth.
  static bool IsAnyParentSelected(const PhysicalBehaviour& p);
  static bool IsUndraggable(const PhysicalBehaviour& p);

  engine::Vec2 offset{};  // the touched point in the held object's local space
  engine::Handle<engine::HingeJoint2D> dragJoint;
  bool controlRotation = false;
  engine::Handle<engine::Rigidbody2D> selectedRigidbody;
  float rotationSpeed = 1;
  float rotationAngle = 0;
  float pointerDownTime = 0;  // scaled game time of the use button's press
  bool isPointerDown = false;
  bool usedThisPress = false;  // the one "Use" of this press has gone out
  float holdDuration = 0.5f;   // from the press until continuous use begins
  bool rotateRight = false;
  bool rotateLeft = false;
  float currentRotation = 0;

  // Button handlers.
  void RotateRight() { rotateRight = true; }
  void RotateLeft() { rotateLeft = true; }
  void DisableRotate() { rotateRight = rotateLeft = false; }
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
};

// Forwards the drag buttons to the drag tool when there is one.
namespace ButtonsController {
void RotateRight();
void RotateLeft();
void DisableRotations();
void ShootGun();
void ShootGunCallback();
}  // namespace ButtonsController

}  // namespace game
