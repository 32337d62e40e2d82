/*
 * Compares the object's charge with Threshold each frame and opens or shuts the gate by writing
 * the object's ActivationPropagationDelay; the gate itself handles no signals. The menu actions
 * change Threshold through SetThreshold, and the next OnFrame applies it. OnCreate records where
 * the bar and cursor sit in the template, and OnBeforeDraw places both from those records, so
 * repeated moves never add up to a drift.
 */
#include "circuitry/GateBehaviour.h"

#include <algorithm>

#include "circuitry/DeviceCommon.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(GateBehaviour)
void GateBehaviour::Describe(engine::ClassBuilder<GateBehaviour>& c) {
  using G = GateBehaviour;
  c.Member("PowerLevelBar", &G::PowerLevelBar);
  c.Member("PassthroughLight", &G::PassthroughLight);
  c.Member("Cursor", &G::Cursor);
  c.Member("phys", &G::phys);
  c.Member("Passthrough", &G::Passthrough, engine::kMemberNonSerialised);
  c.Member("CursorMaxDistance", &G::CursorMaxDistance);
  c.Member("Tick", &G::Tick);
  c.Member("MaxPower", &G::MaxPower);
  c.Member("Threshold", &G::Threshold);
  c.Member("barSize", &G::barSize, engine::kMemberNonSerialised);
  c.Member("barStartPos", &G::barStartPos, engine::kMemberNonSerialised);
  c.Member("cursorStartPos", &G::cursorStartPos, engine::kMemberNonSerialised);
  // The conditions keep the threshold between 0 and MaxPower, as SetThreshold does not clamp. From
  // 50 with a maximum of 100, two increases reach 100, and then the action is no longer offered.
  c.Action({.identity = "plusDuration",
            .label = [](const G& g) { return "Increase to " + device::Number(g.Threshold + Step) + "%"; },
            .description = "Increase threshold",
            .condition = [](const G& g) { return g.MaxPower >= g.Threshold + Step; },
            .run = [](G& g) { g.SetThreshold(g.Threshold + Step); }});
  c.Action({.identity = "subDuration",
            .label = [](const G& g) { return "Decrease to " + device::Number(g.Threshold - Step) + "%"; },
            .description = "Decrease threshold",
            .condition = [](const G& g) { return g.Threshold - Step >= 0; },
            .run = [](G& g) { g.SetThreshold(g.Threshold - Step); }});
  c.Action({.identity = "resetDuration",
            .label = "Reset to 50%",
            .description = "Reset the threshold back to 50%",
            .condition = [](const G& g) { return !device::Approximately(g.Threshold, g.MaxPower * 0.5f); },
            .run = [](G& g) { g.SetThreshold(g.MaxPower * 0.5f); }});
}

// For example, 0.42 is 14.7 pixels, which rounds to 15 and gives about 0.429.
float GateBehaviour::Snap(float v) { return engine::mathf::RoundHalfEven(v / PixelSize) * PixelSize; }

void GateBehaviour::SetThreshold(float value) {
  Threshold = value;
  // A disabled gate still takes the new threshold, only without the sound.
  if (!enabled()) return;
  if (PhysicalBehaviour* p = device::Phys(*this, phys)) p->PlayClipOnce(Tick);
}

void GateBehaviour::OnCreate() {
  if (engine::SpriteRenderer* bar = PowerLevelBar.Get()) {
    barSize = bar->transform().localScale();
    barStartPos = bar->transform().localPosition();
  }
  if (engine::SpriteRenderer* cursor = Cursor.Get()) cursorStartPos = cursor->transform().localPosition();
}

void GateBehaviour::OnEnable() {
  if (engine::SpriteRenderer* bar = PowerLevelBar.Get()) bar->SetEnabled(true);
}

void GateBehaviour::OnDisable() {
  // Gives back the open delay; otherwise a gate disabled while shut would leave its object holding
  // signals back.
  if (PhysicalBehaviour* p = device::Phys(*this, phys)) p->ActivationPropagationDelay = 0.1f;
  if (engine::SpriteRenderer* bar = PowerLevelBar.Get()) bar->SetEnabled(false);
  if (engine::SpriteRenderer* l = PassthroughLight.Get()) l->SetEnabled(false);
}

void GateBehaviour::OnFrame() {
  PhysicalBehaviour* p = device::Phys(*this, phys);
  if (!p) return;
  // A charge exactly at the threshold opens the gate.
  Passthrough = p->Charge() >= Threshold;
  if (engine::SpriteRenderer* l = PassthroughLight.Get()) l->SetEnabled(Passthrough);
  p->ActivationPropagationDelay = Passthrough ? 0.1f : -1.0f;
}

void GateBehaviour::OnBeforeDraw() {
  if (engine::SpriteRenderer* cursor = Cursor.Get()) {
    // A threshold of 75 out of 100 over a distance of 1 gives 0.75, snapped to 26 pixels, about
    // 0.743. The check avoids dividing by zero.
    const float along = MaxPower != 0 ? Snap(Threshold / MaxPower * CursorMaxDistance) : 0;
    const engine::Vec3 at = cursorStartPos + engine::Vec3(along, 0, 0);
    if (!(cursor->transform().localPosition() == at)) cursor->transform().SetLocalPosition(at);
  }
  engine::SpriteRenderer* bar = PowerLevelBar.Get();
  const PhysicalBehaviour* p = phys.Get();
  // Width and position below divide by MaxPower and barSize.x, so neither may be zero.
  if (!bar || !p || barSize.x == 0 || MaxPower <= 0) return;
  const float width = Snap(barSize.x * engine::mathf::Clamp(p->Charge(), 0, MaxPower) / MaxPower);
  // Moved only when the charge shows a pixel more or less: most frames it does not.
  const engine::Vec3 scale{width, barSize.y, 0};
  if (bar->transform().localScale() == scale) return;
  bar->transform().SetLocalScale(scale);
  engine::Vec3 at = bar->transform().localPosition();
  // Scaling shrinks the bar about its centre, so it is shifted left by half the lost width to keep
  // its left end in place. With a full width of 1 and a width of 0.4, the shift is 0.3.
  at.x = barStartPos.x + (1 - width / barSize.x) * (-barSize.x / 2);
  bar->transform().SetLocalPosition(at);
}

}  // namespace game
