#pragma once
// Removes its object a set time after it first runs: effect objects clean up after themselves.
#include "platform/ComponentClass.h"
#include "platform/Sequence.h"

namespace game {

class TimedRemovalBehaviour : public engine::Component {
  SANDBOX_COMPONENT(TimedRemovalBehaviour)
 public:
  float Lifetime = 5;  // seconds of scaled time
  void OnStart() override;

 private:
  engine::Sequence RemoveLater();
};

}  // namespace game
