#pragma once
// Base of every tool. A tool is a component on the tool controller's object; the controller hands
// it the object under the finger and calls the operations below as the touch goes on.
#include "physics/PhysicalBehaviour.h"
#include "platform/ComponentClass.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

class ToolBehaviour : public engine::Component {
  SANDBOX_COMPONENT(ToolBehaviour)
 public:
  // The object the current touch began on; empty when it began on empty space or no touch is down.
  engine::Handle<PhysicalBehaviour> ActiveSingleSelected;
  // The controller's own body, handed over each time the tool is chosen.
  engine::Handle<engine::Rigidbody2D> Rigidbody;

  // Whether a hold on empty space belongs to the tool; false lets it open a box selection.
  virtual bool UsesEmptyDrag() const { return true; }
  virtual void OnToolChosen() = 0;
  virtual void OnToolUnchosen() = 0;
  virtual void OnSelect() = 0;     // a touch began
  virtual void OnHold() = 0;       // every frame of a hold on an object, from 0.2 s on
  virtual void OnFixedHold() = 0;  // every physics step of a hold on an object
  virtual void OnDeselect() = 0;   // the touch ended, moved to another object, or the tool goes
};

}  // namespace game
