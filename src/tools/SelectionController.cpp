/*
 * Keeps the picked objects as handles, tells listeners about changes and switches outlines to
 * match. The mutators edit the list, then raise the event and refresh the outlines; hovering
 * refreshes outlines without raising it. Outlines need a registered scene, since the world's
 * object list is reached through it.
 */
#include "tools/SelectionController.h"

#include <algorithm>

#include "physics/CompanionComponents.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "tools/DragTool.h"
#include "world/Global.h"

namespace game {

SelectionController::SelectionController() = default;

SelectionController::~SelectionController() { Unregister(); }

SelectionController* SelectionController::Main(const engine::Scene& scene) {
  return scene.Service<SelectionController>();
}

void SelectionController::Register(engine::Scene& scene) {
  // Dropping the earlier registration first keeps a move to another scene from leaving this object
  // listed as a service in the old one.
  Unregister();
  scene_ = &scene;
  scene.AddService(*this);
  scene.AddService<SelectionSource>(*this);  // the centre-of-mass marker shows it
}

void SelectionController::Unregister() {
  if (!scene_) return;
  scene_->RemoveService(*this);
  scene_->RemoveService<SelectionSource>(*this);
  scene_ = nullptr;
}

std::vector<PhysicalBehaviour*> SelectionController::Alive() const {
  std::vector<PhysicalBehaviour*> out;
  for (auto& h : rawSelection)
    if (PhysicalBehaviour* p = h.Get()) out.push_back(p);
  return out;
}

bool SelectionController::Contains(const PhysicalBehaviour* p) const {
  if (!p) return false;
  return std::any_of(rawSelection.begin(), rawSelection.end(), [p](auto& h) { return h.Get() == p; });
}

void SelectionController::Append(PhysicalBehaviour* p) {
  if (p && !Contains(p)) rawSelection.emplace_back(p);
}

void SelectionController::ClearSelection() {
  rawSelection.clear();
  RefreshOutlines();
  SelectionChanged.Raise(*this);
}

// Without multiple, a null object empties the selection. Listeners run before the outlines are
// rewritten here.
void SelectionController::Select(PhysicalBehaviour* p, bool multiple) {
  if (!multiple) rawSelection.clear();
  Append(p);
  SelectionChanged.Raise(*this);
  RefreshOutlines();
}

// The list may repeat an object, as a box over two colliders of one body does; Append keeps the
// first and ignores the rest.
void SelectionController::Select(std::span<PhysicalBehaviour* const> list, bool multiple) {
  if (!multiple) rawSelection.clear();
  for (PhysicalBehaviour* p : list) Append(p);
  RefreshOutlines();
  SelectionChanged.Raise(*this);
}

void SelectionController::Deselect(PhysicalBehaviour* p) {
  if (p) std::erase_if(rawSelection, [p](auto& h) { return h.Get() == p; });
  RefreshOutlines();
  SelectionChanged.Raise(*this);
}

void SelectionController::SetHovering(PhysicalBehaviour* p) {
  hover = p;
  RefreshOutlines();
}

// Walks the whole world list rather than the selection, so objects that were just dropped lose
// their outline too. With no scene or world it does nothing.
void SelectionController::RefreshOutlines() {
  Global* g = scene_ ? Global::main(*scene_) : nullptr;
  if (!g) return;
  const PhysicalBehaviour* held = DragTool::GetHeldObject(*scene_);
  const PhysicalBehaviour* hovered = hover.Get();
  int uiLock = -1;  // the interface ray cast, asked at most once per pass
  for (auto& h : g->PhysicalObjectsInWorld) {
    PhysicalBehaviour* p = h.Get();
    if (!p) continue;
    bool show = (p == hovered || Contains(p)) && p != held;
    if (show) {
      if (uiLock < 0) uiLock = g->UILock() ? 1 : 0;
      show = uiLock == 0;
    }
    // Writing on a difference alone matters because hovering runs this pass every ungated frame.
    if (p->ShowOutline() != show) p->SetShowOutline(show);
  }
}

}  // namespace game
