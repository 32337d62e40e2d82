/*
 * Runs a wire from start to removal. Build either adopts a joint that is already there or makes
 * one from the stored members, then Initialise adds the line child; from then on OnFrame redraws
 * the wire, tests the pointer and checks that both ends still exist. Derived kinds plug in through
 * joint, RecordJoint, RebuildJoint and UpdatePoints, and share the vertices buffer that the line
 * and the touch collider are filled from. The ways to end a wire meet in Remove, which queues the
 * destruction, and OnDestroyed then takes the line child and the joint along.
 */
#include "wires/WireBehaviour.h"

#include <algorithm>
#include <array>

#include "physics/Optout.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "world/DialogBox.h"
#include "world/Global.h"
#include "world/Messages.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// The names a saved wire may carry: a material is loaded by name only from this list.
constexpr std::array<const char*, 7> kWireMaterials{"Wire",         "RigidWire",  "LogicWire", "WoodStrut",
                                                    "SteelBinding", "FixedCable", "DeleteWire"};
}  // namespace

SANDBOX_DEFINE_COMPONENT(WireBehaviour)
void WireBehaviour::Describe(engine::ClassBuilder<WireBehaviour>& c) {
  using W = WireBehaviour;
  // Members without this flag are what a restored wire is rebuilt from: far end, width, colour,
  // material name, anchors and breaking force. The handles, the vertices and the material carry it
  // because Build finds or makes them again.
  constexpr uint32_t kState = engine::kMemberNonSerialised;
  c.Member("lineRenderer", &W::lineRenderer, kState);
  c.Member("untypedJoint", &W::untypedJoint, kState);
  c.Member("lineChild", &W::lineChild, kState);
  c.Member("physicalBehaviour", &W::physicalBehaviour, kState);
  c.Member("otherPhysicalBehaviour", &W::otherPhysicalBehaviour);
  c.Member("vertices", &W::vertices, kState);
  c.Member("WireMaterial", &W::WireMaterial, kState);
  c.Member("WireWidth", &W::WireWidth);
  c.Member("WireColor", &W::WireColor);
  c.Member("WireMaterialName", &W::WireMaterialName);
  c.Member("shouldIgnoreUpdate", &W::shouldIgnoreUpdate, kState);
  c.Member("usedToHaveConnectedBody", &W::usedToHaveConnectedBody);
  c.Member("collider", &W::collider, kState);
  c.Member("mouseOverlapCached", &W::mouseOverlapCached, kState);
  c.Member("currentConnectedAnchor", &W::currentConnectedAnchor);
  c.Member("currentAnchor", &W::currentAnchor);
  c.Property<engine::BreakLimit>(
      "currentBreakingForce", [](const W& w) { return engine::BreakLimit{w.currentBreakingForce}; },
      [](W& w, engine::BreakLimit l) { w.currentBreakingForce = l.value; });
  c.Member("IsMouseInside", &W::IsMouseInside, kState);
  // Slice is virtual, so this member pointer still reaches the override of a derived kind, such as
  // the strut's.
  c.Handle(msg::Slice, &W::Slice);
  c.Handle(msg::OnAfterDeserialise, &W::OnAfterDeserialise);
  c.On<engine::JointBroken>(&W::OnJointBroken);
  c.Action({.identity = "deleteWires",
            .label = "Delete wires",
            .description = "Removes the wires that start on this object",
            .labelWhenSeveral = "Delete wires",
            .icon = "Sprites/UI/Wire",
            .run = &W::Remove});
}

bool WireBehaviour::IsWireMaterialName(const std::string& name) {
  return std::find(kWireMaterials.begin(), kWireMaterials.end(), name) != kWireMaterials.end();
}

std::shared_ptr<engine::Material> WireBehaviour::LoadWireMaterial(const std::string& name) {
  // Null for an unlisted name is what sends Build to the kind's default material.
  if (!IsWireMaterialName(name)) return nullptr;
  return engine::Material::Load(std::string(MaterialFolder) + name);
}

engine::GameObject* WireBehaviour::FarObject() const {
  engine::Rigidbody2D* body = OtherBody();
  return body ? &body->gameObject() : nullptr;
}

engine::Rigidbody2D* WireBehaviour::OtherBody() const {
  engine::Joint2D* j = joint();
  return j ? j->connectedBody() : nullptr;
}

engine::Rigidbody2D* WireBehaviour::OtherEndBody() const {
  // Goes by the stored handle and not by the joint, so it gives the far body even while the joint
  // is still to be rebuilt, when OtherBody would return null.
  PhysicalBehaviour* p = otherPhysicalBehaviour.Get();
  return p ? p->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
}

Vec2 WireBehaviour::WorldToRootLocal(Vec2 world) const {
  // Relative to the root's transform, not the wire's own object. RootLocalToWorld is the inverse,
  // so a point kept in this form follows the root as it moves.
  return gameObject().root().transform().InverseTransformPoint(world);
}

Vec2 WireBehaviour::RootLocalToWorld(Vec2 local) const {
  return gameObject().root().transform().TransformPoint(local);
}

void WireBehaviour::OnStart() { Build(); }

void WireBehaviour::Build() {
  // OnStart can come after the wire was already built by a direct call or by OnAfterDeserialise;
  // built_ turns the later call into nothing, so no second line child appears.
  if (built_ || IsBeingDestroyed()) return;
  physicalBehaviour = gameObject().GetComponent<PhysicalBehaviour>();
  // A joint that is already present marks a fresh wire, and the members are taken from it. Without
  // one the members are the source, and the joint is made from them.
  if (engine::Joint2D* j = joint()) {
    untypedJoint = j;
    RecordJoint();
    if (WireMaterial) {
      const std::string& path = WireMaterial->name();
      // The stored name must be one that IsWireMaterialName accepts, so the folder is cut off:
      // "Shaders/Wires/WoodStrut" is kept as "WoodStrut". rfind with position 0 can match only at
      // the very start.
      WireMaterialName = path.rfind(MaterialFolder, 0) == 0
                             ? path.substr(std::char_traits<char>::length(MaterialFolder))
                             : path;
    }
  } else {
    if (!gameObject().GetComponent<engine::Rigidbody2D>()) {
      engine::Log::Warning("A wire on '" + gameObject().name + "' has no body to hang its joint on; removed");
      Remove();
      return;
    }
    WireMaterial = LoadWireMaterial(WireMaterialName);
    if (!WireMaterial) {
      // An empty name falls back to the default without a warning; only a name that is present but
      // not listed is reported.
      if (!WireMaterialName.empty())
        engine::Log::Warning("A wire on '" + gameObject().name + "' names no wire material \"" +
                             WireMaterialName + "\"; it gets its kind's own");
      WireMaterialName = DefaultMaterialName();
      WireMaterial = LoadWireMaterial(WireMaterialName);
    }
    // On success joint() has to return the new joint, since untypedJoint and Initialise read it
    // next.
    if (!RebuildJoint()) {
      engine::Log::Warning("A wire on '" + gameObject().name + "' could not be rebuilt; removed");
      Remove();
      return;
    }
    untypedJoint = joint();
  }
  Initialise();
  built_ = true;
  // Comes last because overrides use what Initialise made: the strut hangs its sound source on
  // lineChild and recolours the line.
  Created();
}

void WireBehaviour::Initialise() {
  engine::Joint2D* j = joint();
  // GetVertexCount counts segments, so one more point is needed: 16 gives 17 points, and the
  // strut's 1 gives the 2 points of a single straight piece.
  vertices.assign(static_cast<size_t>(GetVertexCount()) + 1, Vec3{});
  engine::GameObject* child = scene().CreateObject("Wire", &gameObject());
  child->transform().SetPosition(transform().position().xy());
  if (int layer = engine::Layers::NameToLayer("Wires"); layer >= 0) child->layer = layer;
  child->AddComponent<Optout>();
  auto* edge = child->AddComponent<engine::EdgeCollider2D>();
  edge->SetIsTrigger(true);
  // A little more than half the drawn width, which makes a thin wire easier to hit: a width of
  // 0.05 gives a radius of about 0.033 instead of 0.025.
  edge->SetEdgeRadius(WireWidth / 1.5f);
  // Only a wire the pointer is near has its touch collider in the physics world: a crowd of
  // wires would otherwise pay for trigger pairs with everything they cross.
  edge->SetEnabled(false);
  collider = edge;
  auto* line = child->AddComponent<engine::LineRenderer>();
  line->points.assign(vertices.size(), Vec2{});
  line->SetColor(WireColor);
  line->sortingLayer = "Top";
  line->SetWidth(WireWidth);
  line->sortingOrder = -2;
  line->material = WireMaterial;
  lineRenderer = line;
  lineChild = child;
  // A wire to the world has no connected body and leaves usedToHaveConnectedBody alone, so OnFrame
  // does not mistake it for a wire that has lost its far end.
  if (engine::Rigidbody2D* other = j ? j->connectedBody() : nullptr) {
    usedToHaveConnectedBody = true;
    otherPhysicalBehaviour = other->gameObject().GetComponent<PhysicalBehaviour>();
  }
  // Filled once here so that the line has its shape before the first OnFrame; until then its
  // points are all zero.
  UpdatePoints();
  for (size_t i = 0; i < vertices.size(); ++i) line->points[i] = vertices[i].xy();
}

void WireBehaviour::OnFrame() {
  if (!built_ || shouldIgnoreUpdate) return;
  Global* g = Global::main(scene());
  if (g && g->pausedMenu) return;
  engine::Joint2D* j = joint();
  PhysicalBehaviour* other = otherPhysicalBehaviour.Get();
  // The wire goes when its joint is gone, when the far object has disintegrated, or when a far end
  // it once had is lost, seen either through the joint or through the expired handle.
  if (!j || (other && other->isDisintegrated) || (usedToHaveConnectedBody && !j->connectedBody()) ||
      (otherPhysicalBehaviour.Expired() && usedToHaveConnectedBody)) {
    Remove();
    return;
  }
  if (engine::GameObject* far = FarObject()) far->SendMessage(msg::Suspended);
  gameObject().SendMessage(msg::Suspended);
  // Handlers of the message just sent can remove this wire, so this is asked again before any more
  // work is done on it.
  if (IsBeingDestroyed()) return;

  UpdatePoints();
  engine::LineRenderer* line = lineRenderer.Get();
  if (line && g) {
    // The line's bounds, widened by its width: cheap enough to ask every frame.
    Vec2 lo = vertices.front().xy(), hi = lo;
    for (const Vec3& v : vertices) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    Vec2 m = g->mousePosLocal.xy();
    // Without the margin a level wire would have a box of no height. With a width of 0.05, a line
    // from x 1 to x 3 takes in pointers from 0.95 to 3.05.
    float pad = WireWidth;
    IsMouseInside = m.x >= lo.x - pad && m.x <= hi.x + pad && m.y >= lo.y - pad && m.y <= hi.y + pad;
    if (engine::EdgeCollider2D* edge = collider.Get()) {
      if (IsMouseInside) {
        // The points are renewed before the collider is enabled, so it does not enter the physics
        // world with the shape it had when the pointer last left.
        RefreshCollider();
        if (!edge->enabled()) edge->SetEnabled(true);
      } else if (edge->enabled()) {
        edge->SetEnabled(false);
      }
    }
    // Called even when the pointer is outside the box, since that is when the delete highlight has
    // to be taken off again.
    CheckMouseInput();
  }
  if (line) {
    // UpdatePoints may change the number of vertices, and the line follows.
    if (line->points.size() != vertices.size()) line->points.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) line->points[i] = vertices[i].xy();
  }
}

void WireBehaviour::RefreshCollider() {
  engine::EdgeCollider2D* edge = collider.Get();
  engine::GameObject* child = lineChild.Get();
  if (!edge || !child) return;
  std::vector<Vec2> local;
  local.reserve(vertices.size());
  // The vertices are world positions, but the edge collider takes its points in the child's own
  // space.
  for (const Vec3& v : vertices) local.push_back(child->transform().InverseTransformPoint(v.xy()));
  edge->SetPoints(std::move(local));
  edge->SetEdgeRadius(WireWidth / 1.5f);
}

void WireBehaviour::CheckMouseInput() {
  Global* g = Global::main(scene());
  // While the interface or a dialog has the pointer, the highlight stays as it was.
  if (!g || g->ActiveUiBlock() || DialogBox::IsAnyDialogboxOpen(scene())) return;
  bool over = false;
  if (IsMouseInside)
    if (engine::EdgeCollider2D* edge = collider.Get(); edge && edge->enabled())
      over = edge->OverlapPoint(g->mousePosLocal.xy());
  // Only a change goes further, so the material is not looked up again on every frame of hovering.
  if (over == mouseOverlapCached) return;
  mouseOverlapCached = over;
  if (engine::LineRenderer* line = lineRenderer.Get())
    line->material = over ? LoadWireMaterial("DeleteWire") : WireMaterial;
}

void WireBehaviour::Slice() {
  if (engine::Joint2D* j = joint()) {
    // The joint is not destroyed here. Its limits drop to zero so that the physics breaks it, and
    // the removal then runs through OnJointBroken, which calls the kind's JointBroken hook first;
    // a direct Remove would skip that hook.
    j->SetBreakForce(0);
    j->SetBreakTorque(0);
  }
}

void WireBehaviour::OnJointBroken(engine::Joint2D& broken) {
  // The object can carry other joints as well, so a break counts only if it is this wire's own. A
  // wire already being removed plays no break effect.
  if (&broken != joint() || shouldIgnoreUpdate) return;
  JointBroken();
  Remove();
}

void WireBehaviour::OnAfterDeserialise() {
  // The members are what counts after a rebuild: drop what was made from anything else.
  if (built_) {
    // Destroyed at once and not queued: Build looks for a joint next, and an old one still in
    // place would be taken for a fresh wire's and recorded over the restored members.
    if (engine::GameObject* child = lineChild.Get()) scene().DestroyImmediate(child);
    if (engine::Joint2D* j = joint()) scene().DestroyImmediate(j);
    built_ = false;
  }
  Build();
}

void WireBehaviour::Remove() {
  if (IsBeingDestroyed()) return;
  // Stops OnFrame and OnJointBroken from acting on the wire while its destruction is pending. Only
  // this component is destroyed, not the object it sits on.
  shouldIgnoreUpdate = true;
  scene().Destroy(this);
}

void WireBehaviour::OnDestroyed() {
  if (engine::GameObject* child = lineChild.Get(); child && !child->IsBeingDestroyed())
    scene().Destroy(child);
  // joint() is the fallback for a wire destroyed before Build had stored its joint in
  // untypedJoint.
  if (engine::Joint2D* j = untypedJoint.Get(); j && !j->IsBeingDestroyed())
    scene().Destroy(j);
  else if (engine::Joint2D* t = joint(); t && !t->IsBeingDestroyed())
    scene().Destroy(t);
}

}  // namespace game
