/*
 * Registers Recorder as a component and binds its handlers for the begin, stay and end of contacts
 * and triggers, and for joint breaks, to their event types.
 */
#include "PhysicsFixture.h"

namespace physics_test {
SANDBOX_DEFINE_COMPONENT(Recorder)
void Recorder::Describe(ClassBuilder<Recorder>& c) {
  c.On<ContactBegin>(&Recorder::OnContactBegin);
  c.On<ContactStay>(&Recorder::OnContactStay);
  c.On<ContactEnd>(&Recorder::OnContactEnd);
  c.On<TriggerBegin>(&Recorder::OnTriggerBegin);
  c.On<TriggerStay>(&Recorder::OnTriggerStay);
  c.On<TriggerEnd>(&Recorder::OnTriggerEnd);
  c.On<JointBroken>(&Recorder::OnJointBroken);
}
}  // namespace physics_test
