/*
 * Each frame turns the object about its local rotation by Speed times the frame's time and adds
 * the same step to turned; the two messages change Speed between frames.
 */
#include "Spinner.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace sandbox {

SANDBOX_DEFINE_COMPONENT(Spinner)

void Spinner::Describe(engine::ClassBuilder<Spinner>& c) {
  c.Member("Speed", &Spinner::Speed);
  c.Member("turned", &Spinner::turned, engine::kMemberNonSerialised);
  c.Handle(msg::Reverse, &Spinner::Reverse);
  c.Handle(msg::SetSpeed, &Spinner::SetSpeed);
}

void Spinner::OnFrame() {
  // At 90 degrees per second a frame of 0.02 s gives 1.8 degrees; a negative Speed makes turned
  // fall.
  float step = Speed * time().deltaTime;
  turned += step;
  transform().SetLocalRotation(transform().localRotation() + step);
}

}  // namespace sandbox
