/*
 * Moves and zooms an orthographic camera by easing it towards targetPos and targetZoom. Touch,
 * wheel and key handlers change those targets, and followed objects overwrite the position
 * afterwards. OnFrame fixes the order: ease, read input, clamp the zoom, follow, then clamp the
 * camera to its bounds, so input shows from the next frame on. OnStart reads preferences and
 * subscribes to removed objects, and OnDestroyed undoes the subscription. A second component hands
 * the controller its bounds at start.
 */
#include "screen/CameraControlBehaviour.h"

#include <algorithm>
#include <cmath>

#include "physics/PhysicalBehaviour.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "screen/FollowingViewBehaviour.h"
#include "world/DialogBox.h"
#include "world/Global.h"
#include "world/ScreenPointer.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
namespace mathf = engine::mathf;

namespace {
// A hook nobody has set counts as a no.
bool Ask(const std::function<bool()>& f) { return f && f(); }
}  // namespace

SANDBOX_DEFINE_COMPONENT(CameraControlBehaviour)
void CameraControlBehaviour::Describe(engine::ClassBuilder<CameraControlBehaviour>& c) {
  c.Member("SelectionLayer", &CameraControlBehaviour::SelectionLayer);
  c.Member("zoomSpeed", &CameraControlBehaviour::zoomSpeed);
  c.Member("moveSpeed", &CameraControlBehaviour::moveSpeed);
  // Targets, blocks and touch state belong to the running scene and are not serialised. The two
  // speeds are, yet OnStart replaces them from the preferences.
  c.Member("targetZoom", &CameraControlBehaviour::targetZoom, engine::kMemberNonSerialised);
  c.Member("targetPos", &CameraControlBehaviour::targetPos, engine::kMemberNonSerialised);
  c.Member("isPointerOverObject", &CameraControlBehaviour::isPointerOverObject, engine::kMemberNonSerialised);
  c.Member("MinZoom", &CameraControlBehaviour::MinZoom);
  c.Member("MaxZoom", &CameraControlBehaviour::MaxZoom);
  c.Member("BoundingBoxCenter", &CameraControlBehaviour::BoundingBoxCenter);
  c.Member("BoundingBoxExtents", &CameraControlBehaviour::BoundingBoxExtents);
  c.Member("Extend", &CameraControlBehaviour::Extend);
  c.Member("CurrentlyFollowing", &CameraControlBehaviour::CurrentlyFollowing, engine::kMemberNonSerialised);
  c.Member("blockCamMove", &CameraControlBehaviour::blockCamMove, engine::kMemberNonSerialised);
  c.Member("blockCamZoom", &CameraControlBehaviour::blockCamZoom, engine::kMemberNonSerialised);
  c.Member("doubleTapTime", &CameraControlBehaviour::doubleTapTime);
  c.Member("holdTime", &CameraControlBehaviour::holdTime);
  c.Member("isTouching", &CameraControlBehaviour::isTouching, engine::kMemberNonSerialised);
  c.Member("holdStartTime", &CameraControlBehaviour::holdStartTime, engine::kMemberNonSerialised);
}

// Null while the controller is being destroyed, even though it is still registered, so callers
// must check.
CameraControlBehaviour* CameraControlBehaviour::main(const engine::Scene& scene) {
  CameraControlBehaviour* c = scene.Service<CameraControlBehaviour>();
  return c && !c->IsBeingDestroyed() ? c : nullptr;
}

void CameraControlBehaviour::OnCreate() {
  scene().AddService(*this);
  camera_ = gameObject().GetComponent<engine::Camera>();
}

void CameraControlBehaviour::OnDestroyed() {
  // The listener captures this, so it must be gone before the component is.
  if (Global* g = world_.Get()) g->PhysicalObjectRemoved.Unsubscribe(removedListener_);
  scene().RemoveService(*this);
}

void CameraControlBehaviour::OnStart() {
  if (!camera_) camera_ = gameObject().GetComponent<engine::Camera>();
  if (!camera_) engine::Log::Error("CameraControlBehaviour on " + gameObject().name + " has no Camera");
  // The targets start where the camera already is, so nothing eases at the start.
  if (camera_) targetZoom = camera_->orthographicSize;
  targetPos = transform().localPosition();
  targetPos.z = -10;
  if (!followingViewBehaviour)
    followingViewBehaviour = scene().FindObjectOfType<FollowingViewBehaviour>(true);
  auto& prefs = engine::Preferences::Main();
  // With nothing stored, zoomSpeed becomes 2 and moveSpeed 5.
  zoomSpeed = 2 * prefs.GetFloat("camSpeed", 1);
  moveSpeed = prefs.GetFloat("camMoveSpeed", 5);
  blockCamMove = blockCamZoom = false;
  if (camMoveIcon) camMoveIcon->visible = false;
  if (camZoomIcon) camZoomIcon->visible = false;
  StartSequence(RaisePostRender());
  if (Global* g = Global::main(scene())) {
    world_ = g;
    removedListener_ = g->PhysicalObjectRemoved.Subscribe([this](Global&, PhysicalBehaviour& p) {
      std::erase_if(CurrentlyFollowing,
                    [&p](const engine::Handle<PhysicalBehaviour>& h) { return h.Get() == &p; });
    });
  }
}

engine::Sequence CameraControlBehaviour::RaisePostRender() {
  // Never finishes by itself: each pass waits for the end of a frame and then raises the event
  // once.
  while (true) {
    co_await engine::EndOfFrame();
    PostRender.Raise(*this);
  }
}

// Limits the camera's centre, not the edges of its view, so at a border the view still reaches
// beyond it. With centre 0, extent 50 and Extend 10, an x of 75 becomes 60. The depth is fixed at
// -10.
Vec3 CameraControlBehaviour::ClampPos(Vec3 v) const {
  float ex = BoundingBoxExtents.x + Extend, ey = BoundingBoxExtents.y + Extend;
  return {mathf::Clamp(v.x, BoundingBoxCenter.x - ex, BoundingBoxCenter.x + ex),
          mathf::Clamp(v.y, BoundingBoxCenter.y - ey, BoundingBoxCenter.y + ey), -10};
}

Vec3 CameraControlBehaviour::PointerWorld() { return ScreenToWorld(scene(), PointerScreenPosition(scene())); }

// A positive value zooms in. Neither blockCamZoom nor the zoom limits are applied here: the
// handlers check the first and OnFrame clamps the target later.
void CameraControlBehaviour::ZoomCamera(float zoomValue, bool cursorAsOrigin) {
  if (WorldInputBlocked(scene()) || !camera_) return;
  float s = zoomSpeed * zoomValue * 0.1f * engine::Preferences::Main().GetFloat("zoomSensitivity", 1);
  // Proportional to the current zoom, so every step feels the same near and far.
  const float zoomBefore = targetZoom;
  // At zoomSpeed 2, sensitivity 1 and one wheel step, s is 0.2, so a size of 10 gets a target of
  // 8.
  targetZoom -= s * camera_->orthographicSize;
  if (cursorAsOrigin && targetZoom > MinZoom && targetZoom < MaxZoom) {
    // Keep the point under the pointer where it is.
    Vec3 pointer = PointerWorld();
    // Moving by the share s of the pointer's distance holds its point still: 5 from the centre at
    // size 10, the centre moves 1, leaving 4 at size 8, the same place on screen.
    Vec3 d = pointer - transform().position();
    const float yBefore = targetPos.y;
    targetPos.x += d.x * s;
    targetPos.y += d.y * s;
    // Wheel steps close together are one zoom: what was under the pointer when it began is what
    // the player zooms on, though a floor held in sight moves the view off it.
    const double now = time().unscaledTime;
    if (now - lastCursorZoomTime_ > 0.5) {
      cursorZoomStart_ = pointer.y;
      // Judged from the position and zoom before this step. If the floor was out of sight when the
      // zoom began, later steps of that zoom do not pull the view down to it.
      floorInSightAtStart_ = FloorInSight(yBefore, zoomBefore);
    }
    lastCursorZoomTime_ = now;
    if (floorInSightAtStart_) targetPos.y = KeepFloorInSight(targetPos.y, cursorZoomStart_);
  }
}

// The limit is the centre height at which the floor sits FloorScreenShare of the screen above its
// lower edge. For a floor at 0, zoom 10 and a share of 0.1 it is 8: the view then starts at -2, a
// tenth of its height of 20 below the floor. A non-finite FloorLine means there is no floor to
// hold. The small tolerance lets a view placed exactly on the limit pass despite rounding.
bool CameraControlBehaviour::FloorInSight(float y, float zoom) const {
  return !std::isfinite(FloorLine) || y <= FloorLine + zoom * (1 - 2 * FloorScreenShare) + 1e-3f;
}

float CameraControlBehaviour::KeepFloorInSight(float y, float pointerY) const {
  const float zoom = mathf::Clamp(targetZoom, MinZoom, MaxZoom);
  if (!std::isfinite(FloorLine) || FloorInSight(y, zoom)) return y;
  // Zoomed in far on something high up, the floor gives way so that it stays on screen.
  constexpr float kPointerRoom = 0.8f;  // of the half height above the centre
  // With the floor at 0, zoom 2 and a share of 0.1 the floor asks for 1.6, but a pointer at 10
  // asks for 8.4, and the higher one wins.
  return std::max(FloorLine + zoom * (1 - 2 * FloorScreenShare), pointerY - kPointerRoom * zoom);
}

void CameraControlBehaviour::SetTarger() {
  if (WorldInputBlocked(scene())) return;
  oldMousePos = PointerWorld();
  oldCamPos = transform().position();
  // Following has to end here, or OnFrame would go on overwriting targetPos.
  CurrentlyFollowing.clear();
}

// Flips the block rather than setting it, so a second call lifts it; the icon shows the state.
void CameraControlBehaviour::BlockCameraMove() {
  blockCamMove = !blockCamMove;
  if (camMoveIcon) camMoveIcon->visible = blockCamMove;
}

void CameraControlBehaviour::BlockCameraZoom() {
  blockCamZoom = !blockCamZoom;
  if (camZoomIcon) camZoomIcon->visible = blockCamZoom;
}

void CameraControlBehaviour::CheckMiddleButtons(bool canActivate) {
  if (middleButtons) middleButtons->visible = canActivate;
}

void CameraControlBehaviour::ResetInteractionStates() {
  // Zero stands for no earlier tap, so the next tap cannot complete a double tap.
  lastTapTime = 0;
  holdStartTime = 0;
  isTouching = false;
}

// Handles to destroyed objects are left out of both sum and count. With none left the result is
// the origin, so callers should check for an empty list first.
Vec3 CameraControlBehaviour::GetMeanOfVectorList(const std::vector<engine::Handle<PhysicalBehaviour>>& list) {
  Vec3 sum{};
  int n = 0;
  for (auto& h : list)
    if (PhysicalBehaviour* p = h.Get()) {
      sum = sum + p->transform().position();
      ++n;
    }
  return n ? sum * (1.0f / static_cast<float>(n)) : Vec3{};
}

// If at least one of the objects is already followed, those are dropped and nothing is added:
// following A and toggling A and B leaves neither. Otherwise the whole selection joins the list.
void CameraControlBehaviour::ToggleFollow(const std::vector<PhysicalBehaviour*>& objects) {
  size_t before = CurrentlyFollowing.size();
  std::erase_if(CurrentlyFollowing, [&](const engine::Handle<PhysicalBehaviour>& h) {
    return std::find(objects.begin(), objects.end(), h.Get()) != objects.end();
  });
  if (CurrentlyFollowing.size() != before) return;
  for (PhysicalBehaviour* p : objects)
    if (p) CurrentlyFollowing.emplace_back(p);
}

void CameraControlBehaviour::HandleDoubleTap() {
  auto* in = scene().FindSystem<engine::Input>();
  if (!in || in->GetTouch(0).phase != engine::TouchPhase::Began) return;
  float now = static_cast<float>(time().unscaledTime);
  // With a doubleTapTime of 0.3, taps at 5.0 and 5.2 seconds ask for the menu. The second tap is
  // stored as well, so a quick third one asks again.
  if (lastTapTime > 0 && now - lastTapTime < doubleTapTime) ContextMenuRequested.Raise(*this);
  lastTapTime = now;
}

// Expects an Input system and at least one touch, which OnFrame checks before calling.
void CameraControlBehaviour::HandlePan() {
  if (blockCamMove || Ask(CurrentToolHoldsObject) || !camera_) return;
  auto* in = scene().FindSystem<engine::Input>();
  const engine::Touch& t = in->GetTouch(0);
  switch (t.phase) {
    case engine::TouchPhase::Began:
      isTouching = true;
      break;
    case engine::TouchPhase::Stationary:
      // Scaled on purpose: the hold that hands a finger to the tools stands still while paused.
      holdStartTime += time().deltaTime;
      break;
    case engine::TouchPhase::Moved: {
      // holdStartTime holds the seconds the finger has rested, not a moment. A finger whose start
      // was not seen here, or that rested for holdTime, does not pan.
      if (!isTouching || holdStartTime >= holdTime) break;
      CurrentlyFollowing.clear();
      engine::Rect px = camera_->pixelRect();
      Vec2 c{px.x + px.width / 2, px.y + px.height / 2};
      Vec3 a = camera_->ScreenToWorldPoint({c.x, c.y, 1});
      // The finger's movement is measured in world units from the middle of the view. Subtracting
      // b from a moves the camera against the finger, so the scene follows it. At moveSpeed 5 and
      // a frame of 0.02 s, k is 0.4.
      Vec3 b = camera_->ScreenToWorldPoint({c.x + t.deltaPosition.x, c.y + t.deltaPosition.y, 1});
      float k = moveSpeed * 4 * time().unscaledDeltaTime;
      targetPos = ClampPos({targetPos.x + (a.x - b.x) * k, targetPos.y + (a.y - b.y) * k, targetPos.z});
      break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      isTouching = false;
      holdStartTime = 0;
      break;
  }
}

void CameraControlBehaviour::HandlePinch() {
  auto* in = scene().FindSystem<engine::Input>();
  if (blockCamZoom || Ask(CurrentToolHoldsObject) || in->touchCount() < 2) return;
  float r = in->pinchScale();
  // Only the direction of the pinch counts; the speed comes from frame time, and the zoom is about
  // the view's centre.
  if (r != 1) ZoomCamera(time().unscaledDeltaTime * (r < 1 ? -10.0f : 10.0f), false);
}

// The wheel zooms about the pointer; arrows or WASD pan, + and - zoom. Not while typing.
void CameraControlBehaviour::HandleDesktop() {
  auto* in = scene().FindSystem<engine::Input>();
  if (!in || WorldInputBlocked(scene())) return;
  if (auto* ui = scene().FindSystem<engine::UiSystem>(); ui && ui->HasFocusedField()) return;
  float dt = time().unscaledDeltaTime;
  float wheel = in->mouseScrollDelta().y;
  // A wheel turned over the interface is left to it; the zoom keys have no such condition.
  if (wheel != 0 && !blockCamZoom && !IsPointerOverUIElement(scene())) ZoomCamera(wheel, true);
  if (!blockCamZoom) {
    if (in->GetKey(engine::Key::Equals)) ZoomCamera(dt * 10, false);
    if (in->GetKey(engine::Key::Minus)) ZoomCamera(-dt * 10, false);
  }
  if (blockCamMove || !camera_) return;
  using K = engine::Key;
  // Opposite keys cancel out, and normalising the direction below keeps diagonal movement from
  // being faster.
  Vec2 dir{(in->GetKey(K::Right) || in->GetKey(K::D) ? 1.0f : 0.0f) -
               (in->GetKey(K::Left) || in->GetKey(K::A) ? 1.0f : 0.0f),
           (in->GetKey(K::Up) || in->GetKey(K::W) ? 1.0f : 0.0f) -
               (in->GetKey(K::Down) || in->GetKey(K::S) ? 1.0f : 0.0f)};
  // Leaves before the list is cleared, so following ends only when a key really moves the view.
  if (dir == Vec2{}) return;
  CurrentlyFollowing.clear();
  // At the default speed of 5 the view crosses its own height in a second.
  Vec2 step = dir.Normalized() * (moveSpeed * 0.4f * camera_->orthographicSize * dt);
  targetPos = ClampPos({targetPos.x + step.x, targetPos.y + step.y, targetPos.z});
}

void CameraControlBehaviour::OnFrame() {
  // The pause menu stops easing and following as well as input.
  if (Global* g = Global::main(scene()); g && g->GetPausedMenu()) return;
  if (!camera_) return;
  // Covers a share of the remaining way: at 0.02 s it is 0.6, taking a size of 10 with target 8 to
  // 8.8. Frames of a thirtieth of a second or longer land on the target, and the clamp prevents
  // overshoot.
  float t = mathf::Clamp01(time().unscaledDeltaTime * 30);
  camera_->orthographicSize += t * (targetZoom - camera_->orthographicSize);
  Vec3 pos = transform().localPosition();
  pos = pos + (targetPos - pos) * t;
  transform().SetLocalPosition(pos);

  auto* in = scene().FindSystem<engine::Input>();
  if (in && !WorldInputBlocked(scene()) && in->touchCount() > 0) {
    if (auto* physics = scene().FindSystem<engine::PhysicsWorld>()) {
      Vec3 w = PointerWorld();
      isPointerOverObject = physics->OverlapPoint(w.xy(), SelectionLayer) != nullptr;
    } else {
      isPointerOverObject = false;
    }
    // The order gives priority: the interface first, then an object under the finger, and the
    // camera only over empty space.
    if (Ask(IsDraggingFromCatalog) || IsPointerOverUIElement(scene())) {
      ResetInteractionStates();
    } else if (isPointerOverObject) {
      HandleDoubleTap();
    } else {
      HandlePan();
      HandlePinch();
    }
  }
  HandleDesktop();

  targetZoom = mathf::Clamp(targetZoom, MinZoom, MaxZoom);
  // Dead handles go before the test for an empty list; otherwise a list of them alone would
  // average to the origin and pull the camera there.
  std::erase_if(CurrentlyFollowing, [](const engine::Handle<PhysicalBehaviour>& h) { return !h; });
  if (!CurrentlyFollowing.empty()) {
    Vec3 mean = GetMeanOfVectorList(CurrentlyFollowing);
    // The mean is a world point; the target is in the rig's frame.
    Vec2 local = transform().parent() ? transform().parent()->InverseTransformPoint(mean.xy()) : mean.xy();
    targetPos = {local.x, local.y, -10};
  }
  if (FollowingViewBehaviour* label = followingViewBehaviour.Get())
    label->SetShown(!CurrentlyFollowing.empty());
  // Followed objects may lead targetPos outside the bounds, so the camera's own position is
  // clamped last and waits at the edge.
  transform().SetLocalPosition(ClampPos(transform().localPosition()));
  targetPos.z = -10;
}

SANDBOX_DEFINE_COMPONENT(BoundingBoxBehaviour)
void BoundingBoxBehaviour::Describe(engine::ClassBuilder<BoundingBoxBehaviour>& c) {
  c.Member("BoundingBoxCenter", &BoundingBoxBehaviour::BoundingBoxCenter);
  c.Member("BoundingBoxExtents", &BoundingBoxBehaviour::BoundingBoxExtents);
  c.Member("Extend", &BoundingBoxBehaviour::Extend);
}

void BoundingBoxBehaviour::OnStart() {
  CameraControlBehaviour* cam = CameraControlBehaviour::main(scene());
  // Falls back to a search of the scene when the service lookup finds no usable controller.
  if (!cam) cam = scene().FindObjectOfType<CameraControlBehaviour>(true);
  if (!cam) {
    engine::Log::Warning("BoundingBoxBehaviour on " + gameObject().name +
                         ": no camera controller to give bounds to");
    return;
  }
  // The bounds are copied once, so later changes to this component do not reach the camera.
  cam->BoundingBoxCenter = BoundingBoxCenter;
  cam->BoundingBoxExtents = BoundingBoxExtents;
  cam->Extend = Extend;
}

}  // namespace game
