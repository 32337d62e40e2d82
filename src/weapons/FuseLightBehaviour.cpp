/*
 * Drives a warning light from the state of the explosive on the same object. OnFrame counts time
 * in armedFor while hasExploded is set and resets it to -1 otherwise, isLit turns that time into
 * on or off, and Show writes the result to the sprite's alpha.
 */
#include "weapons/FuseLightBehaviour.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/ExplosiveBehaviour.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(FuseLightBehaviour)

void FuseLightBehaviour::Describe(engine::ClassBuilder<FuseLightBehaviour>& c) {
  using F = FuseLightBehaviour;
  c.Member("Light", &F::Light);
  c.Member("Explosive", &F::Explosive, engine::kMemberSkip);
  c.Member("SlowBlink", &F::SlowBlink);
  c.Member("FastBlink", &F::FastBlink);
  c.Member("armedFor", &F::armedFor, engine::kMemberNonSerialised);
}

void FuseLightBehaviour::OnCreate() {
  armedFor = -1;
  Explosive = gameObject().GetComponent<ExplosiveBehaviour>();
  if (!Light)
    for (engine::GameObject* child : gameObject().children())
      if (child->name == "FuseLight") Light = child->GetComponent<engine::SpriteRenderer>();
  // Must be read before Show(false), which clears the alpha.
  if (engine::SpriteRenderer* light = Light.Get()) lightColour_ = light->color;
  Show(false);
}

bool FuseLightBehaviour::isLit() const {
  if (armedFor < 0) return false;
  const ExplosiveBehaviour* e = Explosive.Get();
  const float delay = e && e->Delay > 0 ? e->Delay : 1;
  const float left = std::fmax(0.0f, 1 - armedFor / delay);
  // With a delay of 2 and the default blinks, the period is 0.5 at the start, 0.29 after one
  // second and 0.08 from two seconds on.
  const float period = FastBlink + (SlowBlink - FastBlink) * left;
  // A period of zero or less means steadily lit, which also keeps zero out of fmod.
  return period <= 0 || std::fmod(armedFor, period) < period * 0.5f;
}

void FuseLightBehaviour::OnFrame() {
  const ExplosiveBehaviour* e = Explosive.Get();
  if (e && e->hasExploded) {
    armedFor = armedFor < 0 ? 0 : armedFor + time().deltaTime;
  } else {
    armedFor = -1;
  }
  Show(isLit());
}

// By its alpha: a blink every few frames should not take the sprite in and out of the drawing lists.
void FuseLightBehaviour::Show(bool on) {
  if (engine::SpriteRenderer* light = Light.Get()) {
    light->color = lightColour_;
    if (!on) light->color.a = 0;
  }
}

}  // namespace game
