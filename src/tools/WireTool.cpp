/*
 * Turns a drag into a wire between two bodies, or between a body and a fixed world point. OnSelect
 * records the start and shows a preview line, OnFrame keeps that line on the pointer while
 * hasDragged is set, and OnDeselect looks for a body under the pointer and passes both ends to
 * MakeWire. MakeWire needs no drag before it, since its ends come in as arguments.
 */
#include "tools/WireTool.h"

#include <memory>

#include "contraptions/UndoControllerBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "wires/WireBehaviour.h"
#include "world/Global.h"

namespace game {

using engine::Vec2;

namespace {
constexpr int kNeverAnEnd = 11;  // the map's bounds

// Reads the world point last stored in Global, so it is as fresh as that copy; without a Global it
// is the origin.
Vec2 Pointer(const engine::Scene& scene) {
  Global* g = Global::main(scene);
  return g ? g->mousePosLocal.xy() : Vec2{};
}
}  // namespace

SANDBOX_DEFINE_COMPONENT(WireTool)
void WireTool::Describe(engine::ClassBuilder<WireTool>& c) {
  using T = WireTool;
  constexpr uint32_t kState = engine::kMemberNonSerialised;
  c.Base<ToolBehaviour>();
  c.Member("lineRenderer", &T::lineRenderer, kState);
  c.Member("startPos", &T::startPos, kState);
  c.Member("startOffset", &T::startOffset, kState);
  c.Member("endPos", &T::endPos, kState);
  c.Member("endBody", &T::endBody, kState);
  c.Member("hasDragged", &T::hasDragged, kState);
  c.Member("AllowNothingConnection", &T::AllowNothingConnection);
  c.Member("WireMaterial", &T::WireMaterial);
  c.Member("WireWidth", &T::WireWidth);
  c.Member("WireColor", &T::WireColor);
  c.Member("lastWire", &T::lastWire, kState);
}

void WireTool::SetLook(const char* materialName, float width, engine::Color color) {
  WireMaterial = WireBehaviour::LoadWireMaterial(materialName);
  WireWidth = width;
  WireColor = color;
}

void WireTool::CopyLook(WireBehaviour& wire) const {
  wire.WireColor = WireColor;
  wire.WireMaterial = WireMaterial;
  wire.WireWidth = WireWidth;
}

void WireTool::OnToolChosen() {
  // The line renderer belongs to the object, not to this tool, so one that is already there is
  // reused.
  engine::LineRenderer* line = gameObject().GetComponent<engine::LineRenderer>();
  if (!line) line = gameObject().AddComponent<engine::LineRenderer>();
  lineRenderer = line;
  line->SetEnabled(false);
  line->SetColor(WireColor);
  line->sortingLayer = "Top";
  line->SetWidth(WireWidth);
  line->sortingOrder = 2;
  line->material = WireMaterial;
  line->points.assign(2, Vec2{});
}

void WireTool::SetPreview(Vec2 a, Vec2 b) {
  if (engine::LineRenderer* line = lineRenderer.Get()) line->points = {a, b};
}

void WireTool::ShowPreview(bool on) {
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    // Another wire tool may have been chosen since: the preview wears this one's look.
    line->SetColor(WireColor);
    line->SetWidth(WireWidth);
    line->material = WireMaterial;
    line->SetEnabled(on);
  }
}

void WireTool::OnSelect() {
  startPos = Pointer(scene());
  // The drag keeps its own start object: OnHold and OnDeselect read this one, so a later change of
  // ActiveSingleSelected does not move the start.
  startObject_ = ActiveSingleSelected;
  if (PhysicalBehaviour* s = ActiveSingleSelected.Get())
    startOffset = s->transform().InverseTransformPoint(startPos);
  SetPreview(startPos, Pointer(scene()));
  ShowPreview(true);
  hasDragged = true;
}

void WireTool::OnHold() {
  // The start follows a moving object. Grabbed at (2.5, 0) on an unrotated, unscaled object at (2,
  // 0), the offset is (0.5, 0); once the object is at (4, 0), the wire starts at (4.5, 0).
  if (PhysicalBehaviour* s = startObject_.Get()) startPos = s->transform().TransformPoint(startOffset);
  SetPreview(startPos, Pointer(scene()));
}

void WireTool::OnFrame() {
  // The preview follows the finger from the first frame, from an object or from empty space.
  if (hasDragged) OnHold();
}

void WireTool::GetEndObject() {
  endPos = Pointer(scene());
  // Cleared first, because the early return below must leave no body from an earlier search.
  endBody = nullptr;
  auto& physics = scene().System<engine::PhysicsWorld>();
  uint32_t mask = engine::Layers::Mask({"Debris", "Objects", "Ragdoll", "CollidingDebris"});
  engine::Collider2D* hit = physics.OverlapPoint(endPos, mask);
  if (!hit || hit->gameObject().layer == kNeverAnEnd) return;
  // A collider whose own object has no rigidbody leaves this null, and the end then counts as a
  // bare world point.
  endBody = hit->gameObject().GetComponent<engine::Rigidbody2D>();
}

void WireTool::OnDeselect() {
  if (!hasDragged) return;
  PhysicalBehaviour* start = startObject_.Get();
  if (start) startPos = start->transform().TransformPoint(startOffset);
  GetEndObject();
  // May return null when the ends are refused; the drag state below is cleared either way.
  MakeWire(start, startPos, endBody.Get(), endPos);
  ShowPreview(false);
  hasDragged = false;
  endBody = nullptr;
  startObject_ = nullptr;
}

WireBehaviour* WireTool::MakeWire(PhysicalBehaviour* start, Vec2 from, engine::Rigidbody2D* end, Vec2 to) {
  startPos = from;
  endPos = to;
  // Both ends need an object unless AllowNothingConnection is set; then one is enough, and two
  // empty ends are turned down in the last branch.
  if (!(start && end) && !AllowNothingConnection) return nullptr;
  engine::Joint2D* joint = nullptr;
  if (start) {
    if (end && &end->gameObject() == &start->gameObject()) return nullptr;  // lifted on the start object
    if (!start->gameObject().GetComponent<engine::Rigidbody2D>()) {
      engine::Log::Debug("No wire from '" + start->gameObject().name + "': it has no body");
      return nullptr;
    }
    joint = AddJoint(start->gameObject(), start->transform().InverseTransformPoint(from));
    // The far anchor is in the end body's own space when there is one, else in world space.
    Connect(*joint, end, end ? end->transform().InverseTransformPoint(to) : to);
  } else if (end) {
    // A drag from empty space onto a body puts the joint on that end body and ties it to the world
    // point where the drag began.
    joint = AddJoint(end->gameObject(), end->transform().InverseTransformPoint(to));
    Connect(*joint, nullptr, from);
  } else {
    return nullptr;
  }
  // Picks the end away from the joint's owner. Dragging from empty (0, 0) to a body at (3, 1)
  // leaves no connected body but an end, so this is (0, 0); from a body to empty space there is no
  // end, so it is the release point.
  Vec2 worldSpaceEndPos = joint->connectedBody() || !end ? to : from;
  WireBehaviour* wire = CreateWire(*joint, worldSpaceEndPos);
  lastWire = wire;
  // Registered here and not in OnDeselect, so a wire made without a drag gets its undo entry too.
  if (wire) UndoControllerBehaviour::RegisterAction(scene(), std::make_unique<ObjectCreationAction>(*wire, UndoName()));
  return wire;
}

}  // namespace game
