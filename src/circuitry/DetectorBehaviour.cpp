/*
 * Each physics step casts the beam, draws it through the points it hit and asks Fits about the
 * last of them. The answer is kept in isDetecting, and IsolatedActivation goes out only when that
 * flag changes: on entry, and on exit if TriggerOnExit is set. OnFrame reads the same flag to set
 * the glow and to send the continuous signal. Activated gates the cast, so with the beam off the
 * flag falls back to false.
 */
#include "circuitry/DetectorBehaviour.h"

#include <algorithm>

#include "bodies/AliveBehaviour.h"
#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Messages.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(DetectorBehaviour)
void DetectorBehaviour::Describe(engine::ClassBuilder<DetectorBehaviour>& c) {
  using D = DetectorBehaviour;
  c.Member("RelativeVelocityThreshold", &D::RelativeVelocityThreshold);
  c.Member("LayersToDetect", &D::LayersToDetect);
  c.Member("HasToBeAlive", &D::HasToBeAlive);
  c.Member("HasToBeOnFire", &D::HasToBeOnFire);
  c.Member("PropertyFilter", &D::PropertyFilter);
  c.Member("Line", &D::Line);
  c.Member("phys", &D::phys);
  c.Member("BeamOffset", &D::BeamOffset);
  c.Member("TriggerOnExit", &D::TriggerOnExit);
  c.Member("Range", &D::Range);
  c.Member("Activated", &D::Activated);
  c.Member("isDetecting", &D::isDetecting, engine::kMemberNonSerialised);
  c.Handle(msg::Use, &D::OnUse);
  c.Action({.identity = "toggleTriggerBehaviour",
            .label = [](const D& d) { return d.TriggerOnExit ? "Single trigger" : "Double trigger"; },
            .description = "Toggle trigger behaviour",
            .run = [](D& d) { d.TriggerOnExit = !d.TriggerOnExit; }});
}

void DetectorBehaviour::OnCreate() {
  Activated = true;
  sprite_ = gameObject().GetComponent<engine::SpriteRenderer>();
}

void DetectorBehaviour::OnStart() {
  // The points set in OnPhysicsStep are world positions, so the line must not apply the device's
  // own transform to them.
  if (engine::LineRenderer* l = Line.Get()) l->useWorldSpace = true;
  ShowBeam(Activated);
}

void DetectorBehaviour::ShowBeam(bool on) {
  if (engine::LineRenderer* l = Line.Get()) l->SetEnabled(on);
}

void DetectorBehaviour::SetGlow(float v) {
  if (engine::SpriteRenderer* s = sprite_.Get()) s->propertyBlock().SetFloat("_GlowIntensity", v);
}

void DetectorBehaviour::OnUse() {
  if (!enabled()) return;
  Activated = !Activated;
  ShowBeam(Activated);
}

// Every filter that is set must pass; a filter left at its default lets everything through. A hit
// without a physical object never fits.
bool DetectorBehaviour::Fits(const Utils::LaserHit& hit) const {
  const PhysicalBehaviour* other = hit.physicalBehaviour;
  if (!other || !hit.hit) return false;
  if (HasToBeAlive) {
    // Looked up from the root, so a beam on one part of a body asks about the whole of it.
    const AliveBehaviour* alive = AliveBehaviour::Find(other->gameObject().root().transform());
    if (!alive || !alive->IsAlive()) return false;
  }
  if (RelativeVelocityThreshold > 0.01f) {
    const PhysicalBehaviour* me = phys.Get();
    const engine::Rigidbody2D* mine = me ? me->rigidbody.Get() : nullptr;
    const engine::Rigidbody2D* theirs = other->rigidbody.Get();
    // Speeds are taken at the hit point, so spin counts too, and a missing rigidbody counts as
    // standing still.
    const engine::Vec2 a = mine ? mine->GetPointVelocity(hit.point) : engine::Vec2{};
    const engine::Vec2 b = theirs ? theirs->GetPointVelocity(hit.point) : engine::Vec2{};
    // The threshold is measured against the squared speed: a threshold of 4 needs a relative speed
    // of at least 2.
    if ((a - b).SqrLength() < RelativeVelocityThreshold) return false;
  }
  if (HasToBeOnFire && !other->OnFire()) return false;
  if (!PropertyFilter.empty() &&
      std::find(PropertyFilter.begin(), PropertyFilter.end(), other->Properties) == PropertyFilter.end())
    return false;
  return true;
}

void DetectorBehaviour::OnPhysicsStep() {
  if (!Activated) {
    // Switching the beam off while something is in it ends the detection without an exit signal,
    // even in double trigger mode.
    isDetecting = false;
    return;
  }
  const PhysicalBehaviour* me = device::Phys(*this, phys);
  const engine::Vec2 origin = transform().position().xy();
  hits.clear();
  // Charge lengthens the beam one for one: a Range of 5 with a charge of 3 reaches 8.
  Utils::GetLaserEndPoint(scene(), origin, transform().right(), hits, LayersToDetect.value,
                          Range + (me ? me->Charge() : 0), 64);
  positions.clear();
  positions.push_back(origin);
  for (const Utils::LaserHit& h : hits) positions.push_back(h.point);
  if (engine::LineRenderer* l = Line.Get()) l->points = positions;

  // Only the last hit, where the beam ends, is tested; earlier ones just shape the line.
  if (!hits.empty() && Fits(hits.back())) {
    if (!isDetecting) device::SendToSelf(*this, msg::IsolatedActivation);
    isDetecting = true;
    return;
  }
  if (isDetecting && TriggerOnExit) device::SendToSelf(*this, msg::IsolatedActivation);
  isDetecting = false;
}

void DetectorBehaviour::OnFrame() {
  if (device::WorldHalted(scene())) return;
  SetGlow(isDetecting ? 1.0f : 0.0f);
  // The record carries the root of the device's own hierarchy. Sent per frame, not per physics
  // step, and not at all while the world is halted.
  if (isDetecting)
    device::SendToSelf(*this, msg::IsolatedContinuousActivation, ActivationPropagation(&gameObject().root()));
}

void DetectorBehaviour::OnDisable() {
  Activated = false;
  ShowBeam(false);
  SetGlow(0);
}

}  // namespace game
