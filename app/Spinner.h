#pragma once
// A tiny component for the sample scenario and the app's tests: turns its object at a steady
// rate and answers two messages.
#include "platform/ComponentClass.h"
#include "platform/Message.h"

namespace sandbox {

namespace msg {
inline const engine::Message<> Reverse{"Reverse"};
inline const engine::Message<float> SetSpeed{"SetSpeed"};  // degrees per second
}  // namespace msg

class Spinner : public engine::Component {
  SANDBOX_COMPONENT(Spinner)

  float Speed = 90;  // degrees per second of scaled time, counter-clockwise
  float turned = 0;  // degrees turned so far

  void OnFrame() override;
  void Reverse() { Speed = -Speed; }
  void SetSpeed(float degreesPerSecond) { Speed = degreesPerSecond; }
};

}  // namespace sandbox
