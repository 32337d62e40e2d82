/*
 * Keeps a limb's marker over the limb and turns the limb's state into sprites: a bar scaled by
 * health and blood flow, or the dead sign. SetLimb ties the marker to its limb and to the
 * disintegration of the limb's object, which hides it for good. After that each Refresh asks
 * Visible again, and Show switches both renderers, remembering the last state so that repeated
 * calls cost nothing.
 */
#include "bodies/LimbStatusBehaviour.h"

#include "bodies/CirculationBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "bodies/PersonBehaviour.h"
#include "physics/PhysicalBehaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(LimbStatusBehaviour)

void LimbStatusBehaviour::Describe(engine::ClassBuilder<LimbStatusBehaviour>& c) {
  c.Member("limb", &LimbStatusBehaviour::limb, engine::kMemberSkip);
  c.Member("BarMaxWidth", &LimbStatusBehaviour::BarMaxWidth);
  c.Member("BarSprite", &LimbStatusBehaviour::BarSprite);
  c.Member("DeadSprite", &LimbStatusBehaviour::DeadSprite);
  c.Member("Icon", &LimbStatusBehaviour::Icon);
  c.Member("Bar", &LimbStatusBehaviour::Bar);
  c.Member("hiddenForGood", &LimbStatusBehaviour::hiddenForGood, engine::kMemberNonSerialised);
}

void LimbStatusBehaviour::OnCreate() {
  transform().SetParent(nullptr, false);
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalRotation(0);
  if (engine::SpriteRenderer* bar = Bar.Get(); bar && !bar->sprite)
    bar->sprite = engine::Sprite::WhiteSquare();
  Show(false);
}

void LimbStatusBehaviour::SetLimb(LimbBehaviour* l) {
  limb = l;
  if (PhysicalBehaviour* phys = l ? l->PhysicalBehaviour.Get() : nullptr) {
    // The callback captures a handle instead of this, so it does nothing once the marker has been
    // freed.
    engine::Handle<LimbStatusBehaviour> self(this);
    disintegrationSub_ = phys->OnDisintegration.Subscribe([self](PhysicalBehaviour&) {
      if (LimbStatusBehaviour* s = self.Get()) {
        s->hiddenForGood = true;
        s->Show(false);
      }
    });
  }
}

bool LimbStatusBehaviour::Visible() const {
  if (hiddenForGood) return false;
  const LimbBehaviour* l = limb.Get();
  if (!l) return false;
  const Global* g = Global::main(scene());
  const PersonBehaviour* person = l->Person.Get();
  return (g && g->ShowLimbStatus) || (person && person->LimbStatusInspected);
}

void LimbStatusBehaviour::Show(bool on) {
  if (shown_ == on) return;
  shown_ = on;
  if (auto* icon = Icon.Get()) icon->SetEnabled(on);
  if (auto* bar = Bar.Get()) bar->SetEnabled(on);
}

void LimbStatusBehaviour::Refresh() {
  LimbBehaviour* l = limb.Get();
  if (!Visible() || !l) {
    Show(false);
    return;
  }
  engine::Vec3 at = l->transform().position();
  // Only x and y follow the limb; the marker keeps its own z.
  transform().SetPosition(engine::Vec3(at.x, at.y, transform().position().z));
  auto* icon = Icon.Get();
  auto* bar = Bar.Get();
  Show(true);
  if (l->IsConsideredAlive()) {
    if (icon) icon->sprite = BarSprite;
    float health = l->InitialHealth != 0 ? l->Health / l->InitialHealth : 0.0f;
    // With BarMaxWidth 9, half health and a flow of 0.5 give 9 * 0.5 * 0.5 / 35 = 0.064, against
    // 0.257 for a full bar.
    float w = BarMaxWidth * engine::mathf::Clamp01(health) * engine::mathf::Clamp01(l->BloodFlow()) / 35;
    if (bar) {
      // Show(true) returns early while the marker is already shown, so a revived limb gets its bar
      // back here.
      bar->SetEnabled(true);  // the dead sign hides it
      bar->transform().SetLocalScale({w, 1.0f / 35, 1});
      engine::Vec3 p = bar->transform().localPosition();
      bar->transform().SetLocalPosition({(w - BarMaxWidth / 35) / 2, p.y, p.z});  // shrinks from the right
    }
  } else {
    if (icon) icon->sprite = DeadSprite;
    if (bar) bar->SetEnabled(false);
  }
}

void LimbStatusBehaviour::OnDestroyed() {
  LimbBehaviour* l = limb.Get();
  // A subscription of 0 means SetLimb never subscribed.
  if (PhysicalBehaviour* phys = l ? l->PhysicalBehaviour.Get() : nullptr; phys && disintegrationSub_)
    phys->OnDisintegration.Unsubscribe(disintegrationSub_);
}

}  // namespace game
