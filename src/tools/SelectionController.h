#pragma once
// The selection: the physical objects the user picked, in the order they were added, never twice.
// A plain object owned by the tool controller, which registers it with its scene; the newest one
// registered there is SelectionController::Main(scene).
// Entries may outlive their objects: readers skip the empty ones.
#include <span>
#include <vector>

#include "physics/CompanionComponents.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace game {

class SelectionController : public SelectionSource {
 public:
  SelectionController();
  ~SelectionController();
  SelectionController(const SelectionController&) = delete;
  SelectionController& operator=(const SelectionController&) = delete;

  static SelectionController* Main(const engine::Scene& scene);
  // Makes this the scene's selection (and what the centre-of-mass marker shows) until
  // Unregister or destruction.
  void Register(engine::Scene& scene);
  void Unregister();

  const std::vector<engine::Handle<PhysicalBehaviour>>& SelectedObjects() const { return rawSelection; }
  // The selected objects that still exist, in order.
  std::vector<PhysicalBehaviour*> Alive() const override;
  bool Contains(const PhysicalBehaviour* p) const;
  PhysicalBehaviour* Hovering() const { return hover.Get(); }

  void ClearSelection();
  void Select(PhysicalBehaviour* p, bool multiple);
  void Select(std::span<PhysicalBehaviour* const> list, bool multiple);
  void Deselect(PhysicalBehaviour* p);
  void SetHovering(PhysicalBehaviour* p);
  // Outlines show on the selected objects and the hovered one, never on the held one and not
  // while the pointer is over the interface. Every registered object is written.
  void RefreshOutlines();

  // Raised after every change and after every Select, changed or not.
  engine::Event<SelectionController> SelectionChanged;

 private:
  void Append(PhysicalBehaviour* p);
  std::vector<engine::Handle<PhysicalBehaviour>> rawSelection;
  engine::Handle<PhysicalBehaviour> hover;
  engine::Scene* scene_ = nullptr;  // where it is registered
};

}  // namespace game
