/*
 * Adds creaking, burning and a break sound to the distance joint wire. Tick sets the joint's break
 * force anew on each physics step, and a cut takes the same path: Slice zeroes breakForceBuffer,
 * and the next Tick carries that to the joint.
 */
#include "wires/WoodStrutBehaviour.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Joint2D.h"
#include "platform/render/LineRenderer.h"
#include "wires/WireSounds.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(WoodStrutBehaviour)
void WoodStrutBehaviour::Describe(engine::ClassBuilder<WoodStrutBehaviour>& c) {
  c.Base<DistanceJointWireBehaviour>();
  c.Member("breakForceBuffer", &WoodStrutBehaviour::breakForceBuffer);
}

void WoodStrutBehaviour::Created() {
  stress = wire_sounds::LoadFolder("Audio/stress");
  if (engine::GameObject* child = lineChild.Get()) audioSource = wire_sounds::AddSource(*child);
  // Initialise has already coloured the line by now, so the new colour must be passed on to it.
  WireColor = engine::Color::White();
  if (engine::LineRenderer* line = lineRenderer.Get()) line->SetColor(WireColor);
}

void WoodStrutBehaviour::Tick() {
  engine::Joint2D* j = joint();
  if (!j) return;
  // Passes on about one step in 2000, and only above a tenth of the break force. The test for a
  // positive force comes first because a cut or fully burnt strut has a limit of 0 to divide by.
  if (scene().random().Value() > 0.9995f && j->breakForce() > 0 &&
      j->reactionForce().Length() / j->breakForce() > 0.1f)
    wire_sounds::PlayRandom(scene(), audioSource.Get(), stress, 0.5f);
  float burnt = 0;
  if (PhysicalBehaviour* p = physicalBehaviour.Get()) burnt = p->BurnProgress();
  if (PhysicalBehaviour* p = otherPhysicalBehaviour.Get()) burnt = std::max(burnt, p->BurnProgress());
  // The worse end decides: with ends burnt to 0.25 and 0.6 and a buffer of 1, the limit is 0.4 *
  // 1000 = 400.
  j->SetBreakForce((1 - burnt) * breakForceBuffer * BreakForce);
}

void WoodStrutBehaviour::JointBroken() {
  wire_sounds::BreakEffect(scene(), "strut break effect", transform().position().xy(), 2, "Audio/wood break");
}

}  // namespace game
