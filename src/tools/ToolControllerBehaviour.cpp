/*
 * Turns the first touch, the pointer and the keyboard into calls on the current tool, and owns the
 * selection. Each frame it handles shortcuts, finds the object under the pointer, advances the
 * touch and then updates the selection box; physics steps separately pass holds to the tool. A
 * touch on an object selects it and makes it the tool's active object, while one on empty space
 * may grow into a box selection. Tools are components on this same object, made when first chosen
 * and reused afterwards.
 */
#include "tools/ToolControllerBehaviour.h"

#include <array>

#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UiSystem.h"
#include "screen/CameraControlBehaviour.h"
#include "tools/DragTool.h"
#include "tools/ToolBehaviour.h"
#include "tools/ToolGates.h"
#include "world/Global.h"

namespace game {

using engine::TouchPhase;
using engine::Vec2;

SANDBOX_DEFINE_COMPONENT(ToolControllerBehaviour)
void ToolControllerBehaviour::Describe(engine::ClassBuilder<ToolControllerBehaviour>& c) {
  // The tool list and the layer mask are saved; the members marked non-serialised below are state
  // of the running session.
  c.Member("tools", &ToolControllerBehaviour::tools);
  c.Member("SelectionLayer", &ToolControllerBehaviour::SelectionLayer);
  c.Member("isSelecting", &ToolControllerBehaviour::isSelecting, engine::kMemberNonSerialised);
  c.Member("selectionDragStart", &ToolControllerBehaviour::selectionDragStart, engine::kMemberNonSerialised);
  c.Member("isCurrentlyHolding", &ToolControllerBehaviour::isCurrentlyHolding, engine::kMemberNonSerialised);
  c.Member("currentlyHovering", &ToolControllerBehaviour::currentlyHovering, engine::kMemberNonSerialised);
  c.Member("blockSelection", &ToolControllerBehaviour::blockSelection, engine::kMemberNonSerialised);
  c.Member("touchStartTime", &ToolControllerBehaviour::touchStartTime, engine::kMemberNonSerialised);
  c.Member("currentIndex", &ToolControllerBehaviour::currentIndex, engine::kMemberNonSerialised);
}

// The order is shared: an index here is also the digit key minus one and the button's place in the
// tool bar.
ToolControllerBehaviour::ToolControllerBehaviour()
    : tools{"DragTool",      "EnergyWireTool",   "RigidWireTool",  "UseWireTool",
            "WoodStrutTool", "SteelBindingTool", "FixedCableTool", "LightningTool"},
      selectionController(std::make_unique<SelectionController>()) {}

ToolControllerBehaviour::~ToolControllerBehaviour() = default;

ToolControllerBehaviour* ToolControllerBehaviour::Main(const engine::Scene& scene) {
  // The service is the quick way; the search covers a controller that has not registered itself
  // yet.
  if (ToolControllerBehaviour* c = scene.Service<ToolControllerBehaviour>()) return c;
  return scene.FindObjectOfType<ToolControllerBehaviour>();
}

ToolBehaviour* ToolControllerBehaviour::CurrentTool() const { return currentTool.Get(); }

// Registration happens at creation, ahead of OnStart, so other objects can find the controller and
// its selection while they start.
void ToolControllerBehaviour::OnCreate() {
  scene().AddService(*this);
  selectionController->Register(scene());
}

void ToolControllerBehaviour::OnDestroyed() {
  scene().RemoveService(*this);
  selectionController->Unregister();
  // The camera may outlive this object, so its subscription and callback are taken back here.
  if (CameraControlBehaviour* cam = controlBehaviour.Get()) {
    cam->ContextMenuRequested.Unsubscribe(contextMenuSubscription_);
    cam->CurrentToolHoldsObject = nullptr;
  }
}

void ToolControllerBehaviour::OnStart() {
  if (!gameObject().GetComponent<engine::Rigidbody2D>())
    engine::Log::Error("The tool controller '" + gameObject().name + "' has no rigid body to drag with");
  // A tool chosen before the first frame is kept; otherwise the first in the list is taken.
  if (!currentTool) SetTool(0);
  blockSelection = false;

  // A camera assigned beforehand wins over the search.
  if (!controlBehaviour) controlBehaviour = scene().FindObjectOfType<CameraControlBehaviour>();
  if (CameraControlBehaviour* cam = controlBehaviour.Get()) {
    // The callbacks capture a handle, not this, so a late call finds it empty and does nothing.
    engine::Handle<ToolControllerBehaviour> me = this;
    contextMenuSubscription_ = cam->ContextMenuRequested.Subscribe([me](CameraControlBehaviour&) {
      if (ToolControllerBehaviour* c = me.Get()) c->ShowContextMenu();
    });
    cam->CurrentToolHoldsObject = [me] {
      ToolControllerBehaviour* c = me.Get();
      ToolBehaviour* t = c ? c->CurrentTool() : nullptr;
      return t && t->ActiveSingleSelected;
    };
  }
}

// ---- tools -----------------------------------------------------------------------------------

void ToolControllerBehaviour::SetTool(int index) {
  if (index < 0 || index >= static_cast<int>(tools.size())) {
    engine::Log::Warning("No tool at index " + std::to_string(index));
    return;
  }
  const std::string& name = tools[static_cast<size_t>(index)];
  // Looks for a component of the class already on this object, left by an earlier choice, so
  // returning to a tool finds the same instance with its state.
  ToolBehaviour* next = nullptr;
  for (auto& c : gameObject().components())
    if (!c->IsBeingDestroyed() && c->GetClass().name() == name) next = dynamic_cast<ToolBehaviour*>(c.get());
  // Refuse a tool that cannot be made before letting go of the current one.
  const engine::ComponentClass* cls = next ? nullptr : engine::ComponentRegistry::Find(name);
  if (!next && (!cls || !cls->CanCreate() || !cls->IsA(ToolBehaviour::StaticClass()))) {
    engine::Log::Warning("'" + name + "' is not a tool that can be made here");
    return;
  }

  // The old tool hears that it is unchosen and then deselected while its active object is still
  // set, so it can let go of what it holds. Only afterwards is the handle emptied.
  if (ToolBehaviour* old = currentTool.Get()) {
    old->OnToolUnchosen();
    isCurrentlyHolding = false;
    old->OnDeselect();
    old->ActiveSingleSelected = nullptr;
  }
  if (!next) next = static_cast<ToolBehaviour*>(gameObject().AddComponent(*cls));
  currentTool = next;
  currentIndex = index;
  // The body is handed over before OnToolChosen, so the tool can use it there.
  next->Rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  next->OnToolChosen();
  ToolChanged.Raise(*this, ToolChangeEventArgs{index});
}

// An unknown name matches nothing and leaves the current tool in place without a warning.
void ToolControllerBehaviour::SetToolByName(const std::string& name) {
  for (size_t i = 0; i < tools.size(); ++i)
    if (tools[i] == name) SetTool(static_cast<int>(i));
}

void ToolControllerBehaviour::BlockSelectionTool() { blockSelection = !blockSelection; }

void ToolControllerBehaviour::ShowContextMenu() { ContextMenuRequested.Raise(*this, TouchPosition(scene())); }

void ToolControllerBehaviour::CheckMiddleButtons(bool show) {
  // This is called on every frame of a hold, so the early return limits the camera call and the
  // event to real changes.
  if (show == middleButtonsShown) return;
  middleButtonsShown = show;
  if (CameraControlBehaviour* cam = controlBehaviour.Get()) cam->CheckMiddleButtons(show);
  MiddleButtonsChanged.Raise(*this, show);
}

// ---- the loop ----------------------------------------------------------------------------------

bool ToolControllerBehaviour::Gated() const {
  // A missing world counts as gated, which also keeps g from being read when null.
  Global* g = Global::main(scene());
  return !g || g->pausedMenu || IsAnyDialogboxOpen(scene()) || g->ActiveUiBlock();
}

void ToolControllerBehaviour::OnPhysicsStep() {
  ToolBehaviour* tool = currentTool.Get();
  if (!tool || !tool->ActiveSingleSelected) return;
  auto& in = scene().System<engine::Input>();
  if (in.touchCount() == 0) return;
  // The touch sample is the last frame's: a touch that began then counts as held from here on.
  TouchPhase ph = in.GetTouch(0).phase;
  if (ph != TouchPhase::Ended && ph != TouchPhase::Canceled) tool->OnFixedHold();
}

// Hovering must be settled before touches, because a new touch picks currentlyHovering. The box
// comes last, so a drag that ended this frame is no longer updated.
void ToolControllerBehaviour::OnFrame() {
  currentlyHovering = nullptr;
  if (!Global::main(scene())) {
    if (!warnedNoWorld_) engine::Log::Warning("The tool controller needs the world object; tools are idle");
    warnedNoWorld_ = true;
    return;
  }
  bool gated = Gated();
  // Runs even when gated because key releases must still get through; it checks the flag itself
  // before any key press.
  Shortcuts(gated);
  if (gated) return;
  // Touches are sampled after the frame's physics steps, so the pointer of the last step is still
  // where the previous finger was: a new touch must pick the object under itself.
  if (auto& in = scene().System<engine::Input>();
      in.touchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Began)
    RefreshPointer(scene());
  HoverDetection();
  TouchHandling();
  UpdateSelectionBox();
}

void ToolControllerBehaviour::Shortcuts(bool gated) {
  auto& in = scene().System<engine::Input>();
  // Letting go of a held key always counts, so nothing stays pressed behind a dialog.
  if ((in.GetKeyUp(engine::Key::Q) || in.GetKeyUp(engine::Key::E)) && !in.GetKey(engine::Key::Q) &&
      !in.GetKey(engine::Key::E))
    ButtonsController::DisableRotations(scene());
  // Turning stops only once both keys are up: with Q and E held, releasing Q does nothing until E
  // is released too.
  if (in.GetKeyUp(engine::Key::F)) ButtonsController::ShootGunCallback(scene());
  if (gated) return;
  // While a text field has the focus, digits and letters belong to the text and must not switch
  // tools or turn objects.
  if (auto* ui = scene().FindSystem<engine::UiSystem>(); ui && ui->HasFocusedField()) return;
  static constexpr std::array<engine::Key, 9> digits{engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                                     engine::Key::Num4, engine::Key::Num5, engine::Key::Num6,
                                                     engine::Key::Num7, engine::Key::Num8, engine::Key::Num9};
  // Bounded by both lists: with the 8 default tools, key 9 does nothing.
  for (size_t i = 0; i < digits.size() && i < tools.size(); ++i)
    if (in.GetKeyDown(digits[i])) SetTool(static_cast<int>(i));
  // The drag buttons for a mouse: Q and E turn while held, F uses while held (releases above).
  if (in.GetKeyDown(engine::Key::Q)) ButtonsController::RotateLeft(scene());
  if (in.GetKeyDown(engine::Key::E)) ButtonsController::RotateRight(scene());
  if (in.GetKeyDown(engine::Key::F)) ButtonsController::ShootGun(scene());
}

// Needs the world to exist; OnFrame has checked that before calling. The selection learns of the
// hovered object here too, which refreshes the outlines.
void ToolControllerBehaviour::HoverDetection() {
  Global* g = Global::main(scene());
  auto& physics = scene().System<engine::PhysicsWorld>();
  // The first physical object under the pointer: helper colliders there (a wire's touch line)
  // do not hide the object they lie on.
  std::array<engine::Collider2D*, 16> hits{};
  int n = physics.OverlapPointAll(g->mousePosLocal.xy(), hits, static_cast<uint32_t>(SelectionLayer));
  PhysicalBehaviour* p = nullptr;
  for (int i = 0; i < n && !p; ++i) p = hits[static_cast<size_t>(i)]->gameObject().GetComponent<PhysicalBehaviour>();
  currentlyHovering = p;
  selectionController->SetHovering(p);
}

void ToolControllerBehaviour::TouchHandling() {
  auto& in = scene().System<engine::Input>();
  ToolBehaviour* tool = currentTool.Get();
  if (in.touchCount() == 0 || !tool) return;
  TouchPhase ph = in.GetTouch(0).phase;

  if (ph == TouchPhase::Began && !UILock(scene())) {
    if (PhysicalBehaviour* hovered = currentlyHovering.Get()) {
      // Touching a selected object keeps the whole selection; any other replaces it.
      selectionController->Select(hovered, selectionController->Contains(hovered));
      // The tool is told before the handle changes, so OnDeselect still sees the previous object.
      if (tool->ActiveSingleSelected) tool->OnDeselect();
      tool->ActiveSingleSelected = hovered;
    } else {
      EscapeAndDeselect();
    }
    // Set after the branch above, since EscapeAndDeselect clears it for a touch on empty space.
    isCurrentlyHolding = true;
    tool->OnSelect();
  }

  if (ph == TouchPhase::Moved || ph == TouchPhase::Stationary) {
    // Holds a duration despite its name: frames of 0.05 s bring it to 0.05, 0.1, 0.15 and so on
    // until the touch ends and resets it.
    touchStartTime += scene().time().deltaTime;
    bool boxAllowed = !tool->UsesEmptyDrag() && !UILock(scene());
    // The buttons appear together with the first OnHold, so a short tap shows neither.
    if (tool->ActiveSingleSelected && isCurrentlyHolding && touchStartTime >= HoldThreshold) {
      tool->OnHold();
      CheckMiddleButtons(true);
    }
    if (!tool->ActiveSingleSelected && boxAllowed && touchStartTime >= BoxSelectThreshold)
      StartSelectionDrag();
  }

  if (ph == TouchPhase::Ended || ph == TouchPhase::Canceled) {
    // Must come before StopSelectionDrag: it clears the selection unless the hovered object is
    // part of it, and in the other order it could wipe out what the box had just picked.
    EscapeAndDeselect();
    StopSelectionDrag();
    touchStartTime = 0;
    CheckMiddleButtons(false);
  }
}

void ToolControllerBehaviour::EscapeAndDeselect() {
  if (ToolBehaviour* tool = currentTool.Get()) {
    tool->OnDeselect();
    tool->ActiveSingleSelected = nullptr;
  }
  isCurrentlyHolding = false;
  // With nothing hovered, Contains gets null and returns false, so the selection is cleared.
  // Ending a touch over a selected object keeps it.
  if (!selectionController->Contains(currentlyHovering.Get())) selectionController->ClearSelection();
}

// ---- box selection -------------------------------------------------------------------------------

void ToolControllerBehaviour::StartSelectionDrag() {
  // This is called on each frame of a long hold; the isSelecting test keeps the first start point
  // from being overwritten.
  if (blockSelection || isSelecting) return;
  isSelecting = true;
  selectionDragStart = TouchPosition(scene());
  // Starts from a fresh box so that the size and visibility of the previous drag do not carry
  // over.
  box_ = Box{};
  box_.topLeft = selectionDragStart;
}

void ToolControllerBehaviour::UpdateSelectionBox() {
  if (blockSelection || !isSelecting) return;
  Vec2 now = TouchPosition(scene());
  Vec2 d = now - selectionDragStart;
  // Compares squared lengths, which avoids a square root; small finger movements keep the box
  // hidden.
  if (d.SqrLength() <= BoxMinimumSqrPixels) {
    box_.shown = false;
    return;
  }
  box_.shown = true;
  // Anchored at the upper-left corner.
  box_.topLeft = {std::min(now.x, selectionDragStart.x), std::max(now.y, selectionDragStart.y)};
  // Screen y grows upwards, so the larger y is the top: a drag from (300, 200) to (100, 500) gives
  // the top-left (100, 500) and the size 200 by 300.
  box_.sizePixels = {std::abs(d.x), std::abs(d.y)};
  // The start is kept in pixels and converted anew each frame, so it follows the current camera
  // view. The extent is signed; the labels drop the sign.
  Vec2 extent = Global::main(scene())->mousePosLocal.xy() - ScreenToWorldPoint(scene(), selectionDragStart);
  box_.sizeMetres = extent * Global::MetricMultiplier;
}

void ToolControllerBehaviour::StopSelectionDrag() {
  if (blockSelection || !isSelecting) return;
  isSelecting = false;
  box_.shown = false;
  Vec2 now = TouchPosition(scene());
  // A release this close to the start counts as a tap and picks nothing.
  if ((now - selectionDragStart).SqrLength() < BoxMinimumSqrPixels) return;
  BoxSelect(ScreenToWorldPoint(scene(), selectionDragStart), Global::main(scene())->mousePosLocal.xy());
}

// The corners may come in either order, as a drag can go in any direction. Listeners are told
// twice, once for the clearing and once for the new selection, which may be empty.
void ToolControllerBehaviour::BoxSelect(Vec2 cornerA, Vec2 cornerB) {
  selectionController->ClearSelection();
  Global* g = Global::main(scene());
  if (!g) return;
  auto& physics = scene().System<engine::PhysicsWorld>();
  // Room for 1024 colliders, not objects: a body with several colliders takes several places, and
  // Select later removes the repeats.
  std::vector<engine::Collider2D*> found(1024);
  int n = physics.OverlapArea(cornerA, cornerB, found, static_cast<uint32_t>(SelectionLayer));
  std::vector<PhysicalBehaviour*> picked;
  // Only colliders on a physical object's own transform count, not those of its children.
  for (int i = 0; i < n; ++i)
    if (PhysicalBehaviour* p = g->FindByTransform(found[static_cast<size_t>(i)]->transform()))
      picked.push_back(p);
  selectionController->Select(picked, false);
}

// The body is added before the controller, which looks for it in OnStart and hands it to each
// chosen tool. Without gravity it does not fall while idle.
ToolControllerBehaviour* CreateToolController(engine::Scene& scene) {
  engine::GameObject* go = scene.CreateObject("Tools");
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetMass(DragTool::IdleDraggerMass);
  return go->AddComponent<ToolControllerBehaviour>();
}

}  // namespace game
