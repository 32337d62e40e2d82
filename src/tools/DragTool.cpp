/*
 * Drags, turns and uses the selected objects. OnSelect hinges the dragger to the held body, OnHold
 * pulls the dragger to the pointer each frame, OnFixedHold turns the body through the hinge motor,
 * and OnDeselect removes the hinge. While paused, OnHold moves and turns the selection directly
 * instead. The buttons only set flags and add up pending steps; TakeTurn empties those steps, so a
 * press is turned once, by whichever path asks first.
 */
#include "tools/DragTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/Optout.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "tools/SelectionController.h"
#include "tools/ToolGates.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
bool Paused(const engine::Scene& scene) {
  Global* g = Global::main(scene);
  return g && g->Paused();
}

Vec2 Pointer(const engine::Scene& scene) {
  Global* g = Global::main(scene);
  return g ? g->mousePosLocal.xy() : Vec2{};
}

void Broadcast(PhysicalBehaviour& p, const engine::Message<ActivationPropagation>& message) {
  p.gameObject().SendMessageDownwards(message, ActivationPropagation{});
}

// Wraps into -180..180 the way the turn of one paused frame is meant.
float WrapTurn(float t) {
  // For example 350 becomes -10 and -190 becomes 170, while exactly 180 stays. The clamp catches
  // rounding at the ends of the range.
  float r = std::clamp(t - std::floor(t / 360) * 360, 0.0f, 360.0f);
  return r > 180 ? r - 360 : r;
}
}  // namespace

SANDBOX_DEFINE_COMPONENT(DragTool)
void DragTool::Describe(engine::ClassBuilder<DragTool>& c) {
  c.Base<ToolBehaviour>();
  c.Member("rotationSpeed", &DragTool::rotationSpeed);
  c.Member("holdDuration", &DragTool::holdDuration);
  // From here on the members are state of the current grab or press, registered as non-serialised,
  // unlike the two settings above.
  c.Member("offset", &DragTool::offset, engine::kMemberNonSerialised);
  c.Member("controlRotation", &DragTool::controlRotation, engine::kMemberNonSerialised);
  c.Member("rotationAngle", &DragTool::rotationAngle, engine::kMemberNonSerialised);
  c.Member("pointerDownTime", &DragTool::pointerDownTime, engine::kMemberNonSerialised);
  c.Member("isPointerDown", &DragTool::isPointerDown, engine::kMemberNonSerialised);
  c.Member("usedThisPress", &DragTool::usedThisPress, engine::kMemberNonSerialised);
  c.Member("rotateRight", &DragTool::rotateRight, engine::kMemberNonSerialised);
  c.Member("rotateLeft", &DragTool::rotateLeft, engine::kMemberNonSerialised);
  c.Member("currentRotation", &DragTool::currentRotation, engine::kMemberNonSerialised);
  c.Member("turning", &DragTool::turning, engine::kMemberNonSerialised);
  c.Member("targetRotation", &DragTool::targetRotation, engine::kMemberNonSerialised);
}

// The scene search covers the time before any drag tool has been chosen and registered itself.
DragTool* DragTool::Main(const engine::Scene& scene) {
  if (DragTool* t = scene.Service<DragTool>()) return t;
  return scene.FindObjectOfType<DragTool>();
}

// Asks only the registered tool, without the scene search of Main, so the result is null until a
// drag tool has been chosen.
PhysicalBehaviour* DragTool::GetHeldObject(const engine::Scene& scene) {
  DragTool* t = scene.Service<DragTool>();
  return t ? t->ActiveSingleSelected.Get() : nullptr;
}

bool DragTool::IsAnyParentSelected(const PhysicalBehaviour& p) {
  SelectionController* sel = SelectionController::Main(p.scene());
  if (!sel) return false;
  for (PhysicalBehaviour* other : sel->Alive())
    if (other != &p && p.transform().IsChildOf(other->transform())) return true;
  return false;
}

// One marker on a child is enough to make the whole object undraggable.
bool DragTool::IsUndraggable(const PhysicalBehaviour& p) {
  return p.gameObject().GetComponentInChildren<Undraggable>(true) != nullptr;
}

void DragTool::OnDestroyed() {
  scene().RemoveService(*this);
  // The hinge is a component of the dragger's object, so it is destroyed explicitly.
  if (engine::HingeJoint2D* j = dragJoint.Get()) scene().Destroy(j);
}

void DragTool::OnToolChosen() {
  scene().RemoveService(*this);  // chosen again: the newest once more
  scene().AddService(*this);
  rotateRight = rotateLeft = false;
}

// ---- grab ---------------------------------------------------------------------------------------

void DragTool::OnSelect() {
  PhysicalBehaviour* held = ActiveSingleSelected.Get();
  if (!held || IsUndraggable(*held)) return;
  engine::Rigidbody2D* dragger = Rigidbody.Get();
  auto* body = held->gameObject().GetComponent<engine::Rigidbody2D>();
  if (!dragger || !body) return;  // nothing to pull with, or nothing that moves
  controlRotation = true;

  Vec2 at = Pointer(scene());
  // The dragger is moved under the pointer and stopped before the hinge is made, so the joint
  // starts with its two anchors on the same point and no speed left from an earlier drag.
  dragger->transform().SetPosition(at);
  dragger->MovePosition(at);
  dragger->SetVelocity({});
  offset = held->transform().InverseTransformPoint(at);
  // A body of mass 5 gives a dragger of mass 50. MoveToMouse multiplies its force by this mass, so
  // the pull grows with the weight of the held object.
  dragger->SetMass(GetDraggerMass(body->mass()));
  currentRotation = held->transform().rotation();
  dragger->SetDrag(DraggerDrag);
  dragger->SetAngularDrag(DraggerDrag);
  turning = false;
  pendingSteps_ = 0;  // presses while nothing was held turn nothing

  if (!Paused(scene())) {
    // Keeps the dragger to one hinge even if the previous one was not removed by OnDeselect.
    if (engine::HingeJoint2D* old = dragJoint.Get()) scene().Destroy(old);
    auto* joint = dragger->gameObject().AddComponent<engine::HingeJoint2D>();
    joint->SetUseMotor(false);
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor({});
    joint->SetConnectedAnchor(offset);
    joint->SetConnectedBody(body);
    dragJoint = joint;
  }
  selectedRigidbody = body;
  heldJoints.clear();
  // Searched from the root because a joint sits on only one of its two bodies: one that holds this
  // body may be a component of a neighbouring limb. The drag hinge is left out, so it cannot limit
  // its own pull.
  std::vector<engine::Joint2D*> joints;
  held->gameObject().root().GetComponentsInChildren(joints, true);
  for (engine::Joint2D* j : joints)
    if (j != dragJoint.Get() && (j->attachedRigidbody() == body || j->connectedBody() == body))
      heldJoints.emplace_back(j);
}

// With break forces of 400 and 1000 the limit is 200. Joints that are gone, disabled or have an
// infinite or largest-float break force are skipped; if none remain, the result stays infinite.
float DragTool::PullLimit() const {
  float weakest = std::numeric_limits<float>::infinity();
  for (const auto& h : heldJoints)
    if (const engine::Joint2D* j = h.Get(); j && j->isActiveAndEnabled() && std::isfinite(j->breakForce()) &&
                                            j->breakForce() < std::numeric_limits<float>::max())
      weakest = std::min(weakest, j->breakForce());
  return weakest * PullShareOfWeakestJoint;
}

// ---- hold ---------------------------------------------------------------------------------------

void DragTool::OnHold() {
  if (!ActiveSingleSelected || !selectedRigidbody) return;
  SelectionController* sel = SelectionController::Main(scene());
  std::vector<PhysicalBehaviour*> selected = sel ? sel->Alive() : std::vector<PhysicalBehaviour*>{};
  // One undraggable object stops the hold for the whole selection, use messages included.
  for (PhysicalBehaviour* p : selected)
    if (IsUndraggable(*p)) return;

  selectedRigidbody->gameObject().SendMessage(msg::Suspended);
  if (rotateRight || rotateLeft) rotationSpeed = 1;
  if (Paused(scene()))
    PausedMoveAndTurn();
  else
    MoveToMouse();

  // One "Use" per press (a pistol fires once, a switch flips once), then, once the button has
  // been held for holdDuration, "UseContinuous" every frame.
  if (!UILock(scene()) && isPointerDown) {
    // With a press at 10.0 s and a holdDuration of 0.5, the first frame sends Use, the following
    // ones send nothing, and from 10.5 s each frame sends UseContinuous.
    bool first = !usedThisPress;
    bool continuous = !first && static_cast<float>(scene().time().time) - pointerDownTime >= holdDuration;
    usedThisPress = true;
    if (first || continuous)
      for (PhysicalBehaviour* p : selected) Broadcast(*p, first ? msg::Use : msg::UseContinuous);
  }
}

void DragTool::RotateRight() {
  // The flag makes repeated calls during one press count as a single step. Clockwise is negative,
  // and resetting heldFor_ starts the repeat delay again.
  if (!rotateRight) pendingSteps_ -= TurnStep, heldFor_ = 0;
  rotateRight = true;
}

void DragTool::RotateLeft() {
  // Steps add up until taken, so a left and a right press before the next TakeTurn cancel out.
  if (!rotateLeft) pendingSteps_ += TurnStep, heldFor_ = 0;
  rotateLeft = true;
}

float DragTool::TakeTurn(float dt, bool rightWins) {
  float turn = pendingSteps_;
  pendingSteps_ = 0;
  if (rotateLeft || rotateRight) {
    // Only the part of dt that lies beyond the delay counts. Going from 0.25 s to 0.35 s held
    // gives 0.05 s of steady turning, which is 4.5 degrees at a rotationSpeed of 1; later calls
    // count their full dt.
    float before = heldFor_;
    heldFor_ += dt;
    float steady = std::max(0.0f, heldFor_ - std::max(before, TurnRepeatDelay));
    // With both buttons down the paused path turns clockwise and the physics path anticlockwise,
    // by the argument each passes.
    float sign = rotateLeft && rotateRight ? (rightWins ? -1.0f : 1.0f) : rotateLeft ? 1.0f : -1.0f;
    turn += sign * steady * TurnRate * rotationSpeed;
  }
  return turn;
}

void DragTool::PausedMoveAndTurn() {
  // Real time: the world's clock all but stops while paused.
  rotationAngle = TakeTurn(scene().time().unscaledDeltaTime, true);
  float turn = WrapTurn(rotationAngle);
  currentRotation += turn;

  // The pointer's world position is refreshed in physics steps, which all but stop while paused,
  // so follow the finger on screen instead: its move this frame, turned about where it is now.
  auto& in = scene().System<engine::Input>();
  Vec2 screen = TouchPosition(scene());
  // Without a touch both screen points are equal, so delta is zero and only the turn applies.
  Vec2 lastScreen = in.touchCount() > 0 ? screen - in.GetTouch(0).deltaPosition : screen;
  Vec2 pivot = ScreenToWorldPoint(scene(), screen);
  Vec2 delta = pivot - ScreenToWorldPoint(scene(), lastScreen);

  SelectionController* sel = SelectionController::Main(scene());
  if (!sel) return;
  for (PhysicalBehaviour* p : sel->Alive()) {
    if (IsAnyParentSelected(*p)) continue;  // children move with their selected ancestor
    engine::Transform& t = p->transform();
    Vec2 moved = t.position().xy() + delta;
    // The selection turns as one group about the finger: with the pivot at (0, 0) and a turn of
    // 90, an object at (2, 0) goes to (0, 2) and its own angle grows by 90 as well.
    Vec2 turned = pivot + (moved - pivot).Rotated(turn);
    t.SetPositionAndRotation(Vec3(turned.x, turned.y, t.position().z), t.rotation() + turn);
  }
}

void DragTool::MoveToMouse() {
  engine::Rigidbody2D* dragger = Rigidbody.Get();
  if (!dragger) return;
  // The force grows with the distance to the pointer. The time factor is 1 at 60 frames per second
  // and 2 at 30, so half as many frames add up to the same push.
  Vec2 pull = (Pointer(scene()) - dragger->position()) * PullStrength * (scene().time().deltaTime * 60) *
              dragger->mass();
  // The dragger's own damping takes its share of the pull before the joint sees any: only what
  // is left over is bounded.
  if (float length = pull.Length(); length > 0) {
    Vec2 along = pull / length;
    // Movement away from the pointer counts as zero, so it cannot lower the limit. With mass 20,
    // drag 150 and a speed of 2 along the pull, damping is 6000; a weakest joint of 400 then gives
    // a limit of 6200. An infinite limit never shortens the pull.
    float damping = dragger->mass() * dragger->drag() * std::max(0.0f, Vec2::Dot(dragger->velocity(), along));
    float limit = PullLimit() + damping;
    if (length > limit) pull = along * limit;
  }
  dragger->AddForce(pull);
}

// ---- turning through the joint --------------------------------------------------------------------

void DragTool::OnFixedHold() {
  // While paused this returns before Rotate, leaving the pending steps for PausedMoveAndTurn.
  if (Paused(scene()) || !ActiveSingleSelected || IsUndraggable(*ActiveSingleSelected) || !selectedRigidbody)
    return;
  Rotate();
}

void DragTool::Rotate() {
  engine::HingeJoint2D* joint = dragJoint.Get();
  engine::Rigidbody2D* held = selectedRigidbody.Get();
  if (!joint || !held) return;
  float turn = TakeTurn(static_cast<float>(scene().time().fixedDeltaTime), false);
  // The first use of a button in a grab starts from the angle the body has swung to, so it is not
  // pulled back to the angle it was grabbed at.
  if (!turning && (turn != 0 || rotateLeft || rotateRight)) {
    turning = true;
    targetRotation = held->rotation();
  }
  // Added to the target and not to the actual angle, so two quick taps give 30 degrees even if the
  // body has not finished the first.
  targetRotation += turn;
  if (!controlRotation || !turning) {
    joint->SetUseMotor(false);  // swings freely about the grab point until a button is used
    return;
  }
  // Steer the held object's own angle to the target: the hinge sits on the dragger, so its
  // motor turns the dragger against the held object and a negative speed turns the held object
  // anticlockwise.
  float error = WrapTurn(targetRotation - held->rotation());
  // An error of 10 degrees asks for 120 degrees per second, and from 30 degrees up the speed is
  // capped at 360. The wrapped error takes the short way round: from 5 to 345 is -15.
  float wanted = std::clamp(error * TurnGain, -MaxTurnSpeed, MaxTurnSpeed);
  joint->SetUseMotor(true);
  // The torque rises above HoldTorque once the inertia exceeds 20, so heavy objects still follow
  // the target.
  joint->SetMaxMotorTorque(std::max(HoldTorque, held->inertia() * 50));
  joint->SetMotorSpeed(-wanted);
}

// ---- release --------------------------------------------------------------------------------------

void DragTool::OnDeselect() {
  // Ends a use that is still going when the grab ends. isPointerDown stays set until
  // ShootGunCallback runs.
  if (PhysicalBehaviour* held = ActiveSingleSelected.Get(); held && isPointerDown)
    Broadcast(*held, msg::UseStop);
  if (engine::HingeJoint2D* j = dragJoint.Get()) scene().Destroy(j);
  dragJoint = nullptr;
  heldJoints.clear();
  if (engine::Rigidbody2D* dragger = Rigidbody.Get()) dragger->SetMass(IdleDraggerMass);
}

// ---- the use button -------------------------------------------------------------------------------

void DragTool::ShootGun() {
  isPointerDown = true;
  // Nothing is sent here: clearing this lets the next OnHold send the one Use.
  usedThisPress = false;
  pointerDownTime = static_cast<float>(scene().time().time);
}

void DragTool::ShootGunCallback() {
  isPointerDown = false;
  pointerDownTime = 0;
  // Goes to the whole selection, as Use does, whether or not an object is being held.
  if (SelectionController* sel = SelectionController::Main(scene()))
    for (PhysicalBehaviour* p : sel->Alive()) Broadcast(*p, msg::UseStop);
}

namespace ButtonsController {
void RotateRight(const engine::Scene& scene) {
  if (DragTool* t = DragTool::Main(scene)) t->RotateRight();
}
void RotateLeft(const engine::Scene& scene) {
  if (DragTool* t = DragTool::Main(scene)) t->RotateLeft();
}
// Clears both directions but not the pending steps, so a tap released before the next physics step
// still turns its 15 degrees.
void DisableRotations(const engine::Scene& scene) {
  if (DragTool* t = DragTool::Main(scene)) t->DisableRotate();
}
void ShootGun(const engine::Scene& scene) {
  if (DragTool* t = DragTool::Main(scene)) t->ShootGun();
}
void ShootGunCallback(const engine::Scene& scene) {
  if (DragTool* t = DragTool::Main(scene)) t->ShootGunCallback();
}
}  // namespace ButtonsController

}  // namespace game
