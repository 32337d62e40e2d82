#pragma once
// The one component that turns touches on the world into actions of the current tool. It keeps the
// tools (components on its own object, made on first use), the current one and the selection; it
// finds the physical object under the pointer every frame and tells taps, holds and long presses
// on empty space (box selection) apart. Only the first touch drives tools.
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "tools/SelectionController.h"
#include "tools/ToolClasses.h"  // IWYU pragma: export

namespace engine {
class Scene;
}

namespace game {

class CameraControlBehaviour;
class PhysicalBehaviour;
class ToolBehaviour;

class ToolControllerBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ToolControllerBehaviour)
 public:
  struct ToolChangeEventArgs {
    int Index = 0;  // into tools
  };

  static constexpr float HoldThreshold = 0.2f;       // scaled seconds before a hold drives the tool
  static constexpr float BoxSelectThreshold = 0.5f;  // scaled seconds on empty space before a box opens
  static constexpr float BoxMinimumSqrPixels = 200;  // shorter box drags are no box at all

  ToolControllerBehaviour();
  ~ToolControllerBehaviour() override;

  // The newest one in the scene, else any there.
  static ToolControllerBehaviour* Main(const engine::Scene& scene);

  // Tool class names in their fixed order; indices are what SetTool, the tool bar and
  // ToolChangeEventArgs use.
  std::vector<std::string> tools;
  ToolBehaviour* CurrentTool() const;
  int CurrentToolIndex() const { return currentIndex; }

  void SetTool(int index);
  void SetToolByName(const std::string& name);
  void BlockSelectionTool();
  void ShowContextMenu();
  // Replaces the selection by the physical objects whose own colliders (on SelectionLayer) lie in
  // the world rectangle between two corners, each once, in the order the query finds them.
  void BoxSelect(engine::Vec2 cornerA, engine::Vec2 cornerB);
  SelectionController& selection() { return *selectionController; }

  // Layers on which objects can be hovered, selected and box-selected.
  int SelectionLayer = -1;
  bool isSelecting = false;
  engine::Vec2 selectionDragStart{};  // screen pixels
  bool isCurrentlyHolding = false;
  engine::Handle<PhysicalBehaviour> currentlyHovering;
  bool blockSelection = false;
  float touchStartTime = 0;  // scaled seconds the current touch has been held

  engine::Event<ToolControllerBehaviour, ToolChangeEventArgs> ToolChanged;
  // The context menu opens at a screen point (the context menu subscribes).
  engine::Event<ToolControllerBehaviour, engine::Vec2> ContextMenuRequested;
  // The camera controller: found in the scene when not set. Its double tap on an object opens the
  // context menu, it leaves the view alone while the tool holds an object, and its middle button
  // panel (the drag buttons) shows while a hold is in progress.
  engine::Handle<CameraControlBehaviour> controlBehaviour;
  // The drag buttons (rotate, use) show while a hold is in progress: middleButtonsShown, also
  // told to the camera controller and raised here.
  bool middleButtonsShown = false;
  engine::Event<ToolControllerBehaviour, bool> MiddleButtonsChanged;
  void CheckMiddleButtons(bool show);

  // Where the box selection is drawn: set by the selection box while it is shown.
  struct Box {
    bool shown = false;
    engine::Vec2 topLeft{};  // screen pixels, origin bottom left
    engine::Vec2 sizePixels{};
    engine::Vec2 sizeMetres{};  // world extent in metres
  };
  const Box& box() const { return box_; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  bool Gated() const;
  void Shortcuts(bool gated);
  void HoverDetection();
  void TouchHandling();
  void EscapeAndDeselect();
  void StartSelectionDrag();
  void UpdateSelectionBox();
  void StopSelectionDrag();

  std::unique_ptr<SelectionController> selectionController;
  engine::Handle<ToolBehaviour> currentTool;
  int currentIndex = -1;
  Box box_;
  uint32_t contextMenuSubscription_ = 0;
  bool warnedNoWorld_ = false;
};

// The controller's object as a play scene wants it: named "Tools", with the dragger body (simulated,
// no gravity, no colliders, idle mass) and the controller.
ToolControllerBehaviour* CreateToolController(engine::Scene& scene);

}  // namespace game
