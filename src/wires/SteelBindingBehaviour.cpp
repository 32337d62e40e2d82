/*
 * Gives the weld its sounds: Created loads the creaks and makes a source for them, Tick now and
 * then plays one under load, and JointBroken sets off the break effect. The weld itself is left to
 * the base class.
 */
#include "wires/SteelBindingBehaviour.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Joint2D.h"
#include "platform/render/LineRenderer.h"
#include "wires/WireSounds.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(SteelBindingBehaviour)
void SteelBindingBehaviour::Describe(engine::ClassBuilder<SteelBindingBehaviour>& c) {
  c.Base<FixedJointWireBehaviour>();
  c.Member("breakForceBuffer", &SteelBindingBehaviour::breakForceBuffer);
}

void SteelBindingBehaviour::Created() {
  stress = wire_sounds::LoadFolder("Audio/metal stress");
  // The source sits on the line's child object; without that child, audioSource stays empty.
  if (engine::GameObject* child = lineChild.Get()) audioSource = wire_sounds::AddSource(*child);
  WireColor = engine::Color::White();
  if (engine::LineRenderer* line = lineRenderer.Get()) line->SetColor(WireColor);
}

void SteelBindingBehaviour::Tick() {
  engine::Joint2D* j = joint();
  // The draw passes about once in 2000 steps, which at 50 steps a second is every 40 seconds on
  // average. The break force must be above zero because it divides below.
  if (!j || !(scene().random().Value() > 0.9995f) || !(j->breakForce() > 0)) return;
  // At a break force of 5000 the load must exceed 1000. An infinite limit makes the ratio 0, so
  // such a weld stays silent.
  if (j->reactionForce().Length() / j->breakForce() > 0.2f)
    wire_sounds::PlayRandom(scene(), audioSource.Get(), stress, 0.5f);
}

void SteelBindingBehaviour::JointBroken() {
  wire_sounds::BreakEffect(scene(), "steel break effect", transform().position().xy(), 4,
                           "Audio/steel break");
}

}  // namespace game
