#pragma once
// The play scene's camera: one finger pans, two pinch (the wheel and keys do the same on a
// desktop), a double tap on an object asks for the context menu, and the camera can follow
// objects. All of it eases towards a target in unscaled time, so it stays smooth while paused.
// Sits on the object with the engine Camera; positions are that object's local ones, so a
// parent (the shake rig) can add its offset on top.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace engine {
class Camera;
class UiElement;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
class FollowingViewBehaviour;
class Global;

class CameraControlBehaviour : public engine::Component {
  SANDBOX_COMPONENT(CameraControlBehaviour)
 public:
  // The newest live one in the scene.
  static CameraControlBehaviour* main(const engine::Scene& scene);

  // Layers that count as objects under the pointer.
  uint32_t SelectionLayer = 0xffffffffu;
  float zoomSpeed = 2;
  float moveSpeed = 5;
  float targetZoom = 5;
  engine::Vec3 targetPos{0, 0, -10};
  engine::Vec3 oldMousePos{}, oldCamPos{};
  bool isPointerOverObject = false;
  float MinZoom = 0.2f, MaxZoom = 1000;
  // The area the camera may show (centre, half extents) and the margin its centre may go beyond.
  engine::Vec3 BoundingBoxCenter{595, 497, 0};
  engine::Vec3 BoundingBoxExtents{600, 495, 0};
  float Extend = 50;
  // The map's floor (a world height) and how high above the screen's bottom it is kept, as a
  // share of the screen's height (clear of the tool bar): zooming about the pointer never pushes
  // a floor that was in sight under it, unless that would take the pointed-at place off screen.
  // No floor when the height is not finite.
  float FloorLine = -std::numeric_limits<float>::infinity();
  float FloorScreenShare = 0;
  std::vector<engine::Handle<PhysicalBehaviour>> CurrentlyFollowing;
  engine::Handle<FollowingViewBehaviour> followingViewBehaviour;
  bool blockCamMove = false, blockCamZoom = false;
  float doubleTapTime = 0.5f;
  float lastTapTime = 0;
  float holdTime = 0.5f;
  float holdStartTime = 0;
  bool isTouching = false;

  // Interface pieces from the scene (not owned): the tool controller's middle buttons and the
  // icons shown while a lock is on.
  engine::UiElement* middleButtons = nullptr;
  engine::UiElement* camMoveIcon = nullptr;
  engine::UiElement* camZoomIcon = nullptr;

  // What the catalog and the tool controller answer; unset reads false.
  std::function<bool()> IsDraggingFromCatalog;
  std::function<bool()> CurrentToolHoldsObject;
  // A double tap on an object: the tool controller opens the context menu.
  engine::Event<CameraControlBehaviour> ContextMenuRequested;
  // Raised at the end of every frame, once the camera has drawn the scene.
  engine::Event<CameraControlBehaviour> PostRender;

  engine::Vec3 ClampPos(engine::Vec3 v) const;
  void ZoomCamera(float zoomValue, bool cursorAsOrigin);
  // Whether a view centred at height y with that zoom shows the floor clear of the tool bar.
  bool FloorInSight(float y, float zoom) const;
  // The view's centre height y after a zoom step, moved down so the floor stays in sight as long
  // as the zoomed-on height (pointerY) stays on screen.
  float KeepFloorInSight(float y, float pointerY) const;
  void SetTarger();
  void BlockCameraMove();
  void BlockCameraZoom();
  void UpdateZoomSpeed(float zoomValue) { zoomSpeed = 2 * zoomValue; }
  void UpdateMoveSpeed(float moveValue) { moveSpeed = moveValue; }
  void CheckMiddleButtons(bool canActivate);
  void ResetInteractionStates();
  static engine::Vec3 GetMeanOfVectorList(const std::vector<engine::Handle<PhysicalBehaviour>>& list);
  // The follow action: takes the objects out when any of them was followed, else follows them all.
  void ToggleFollow(const std::vector<PhysicalBehaviour*>& objects);

  engine::Camera* camera() const { return camera_; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void HandleDoubleTap();
  void HandlePan();
  void HandlePinch();
  void HandleDesktop();
  engine::Vec3 PointerWorld();
  engine::Sequence RaisePostRender();
  engine::Camera* camera_ = nullptr;
  engine::Handle<Global> world_;
  uint32_t removedListener_ = 0;
  double lastCursorZoomTime_ = -1e9;
  float cursorZoomStart_ = 0;  // the height under the pointer when the zoom began
  bool floorInSightAtStart_ = false;
};

// Set on the map: hands its bounds to the camera before the first frame.
class BoundingBoxBehaviour : public engine::Component {
  SANDBOX_COMPONENT(BoundingBoxBehaviour)
 public:
  engine::Vec3 BoundingBoxCenter{};
  engine::Vec3 BoundingBoxExtents{};
  float Extend = 50;
  void OnStart() override;
};

}  // namespace game
