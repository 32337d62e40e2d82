#pragma once
// What the wire tools share: press on the start point, drag (a preview line follows the
// finger), lift on the end point. The joint goes on the start object, held to the body under
// the end point or, where the kind allows, to the bare world point; with no start object it
// goes on the end object, held to the start point in the world. Each kind makes its own joint
// (DistanceWireTool, FixedWireTool) and its own wire component (the subclasses). Every wire made
// is an entry of the undo history.
#include <memory>
#include <string>

#include "platform/Math.h"
#include "tools/ToolBehaviour.h"

namespace engine {
class Joint2D;
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

class WireBehaviour;

class WireTool : public ToolBehaviour {
  SANDBOX_COMPONENT(WireTool)
 public:
  engine::Handle<engine::LineRenderer> lineRenderer;
  engine::Vec2 startPos{};
  engine::Vec2 startOffset{};
  engine::Vec2 endPos{};
  engine::Handle<engine::Rigidbody2D> endBody;
  bool hasDragged = false;
  bool AllowNothingConnection = true;
  std::shared_ptr<engine::Material> WireMaterial;
  float WireWidth = 0.05f;
  engine::Color WireColor{4.0f / 255, 5.0f / 255, 17.0f / 255, 1};

  // The wire the last release made, if it still exists (scenarios and tests read it).
  engine::Handle<WireBehaviour> lastWire;

  void OnToolChosen() override;
  void OnToolUnchosen() override {}
  void OnSelect() override;
  void OnHold() override;
  void OnFixedHold() override {}
  void OnDeselect() override;
  void OnFrame() override;

  // Finds endBody and endPos at the pointer.
  void GetEndObject();
  // A wire from a start object (or none) at one point to an end body (or none) at another, as a release there
  // makes it: the scripted path and the touch path are the same. Returns the wire, or null when none is made.
  WireBehaviour* MakeWire(PhysicalBehaviour* start, engine::Vec2 from, engine::Rigidbody2D* end,
                          engine::Vec2 to);
  // What the undo history calls the kind's wires ("energy wire").
  virtual const char* UndoName() const { return "wire"; }

 protected:
  // A joint of the tool's kind on the object, anchored at a point in its own space.
  virtual engine::Joint2D* AddJoint(engine::GameObject& on, engine::Vec2 anchor) = 0;
  // Holds the joint to a point: in the body's space, or in the world when there is no body.
  virtual void Connect(engine::Joint2D& joint, engine::Rigidbody2D* body, engine::Vec2 connectedAnchor) = 0;
  // Adds the wire component to the joint's object and applies the kind's own settings.
  virtual WireBehaviour* CreateWire(engine::Joint2D& joint, engine::Vec2 worldSpaceEndPos) = 0;
  // The look handed on to every wire.
  void CopyLook(WireBehaviour& wire) const;
  void SetLook(const char* materialName, float width, engine::Color color);

 private:
  void SetPreview(engine::Vec2 a, engine::Vec2 b);
  void ShowPreview(bool on);
  engine::Handle<PhysicalBehaviour> startObject_;
};

}  // namespace game
